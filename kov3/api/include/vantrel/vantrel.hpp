// SPDX-License-Identifier: GPL-3.0-or-later
// The Vantrel library: the events of Jupiter's Galilean satellites.
#pragma once

#include "vantrel/error.hpp"
#include "vantrel/events.hpp"
#include "vantrel/face.hpp"
#include "vantrel/mutual_events.hpp"
#include "vantrel/options.hpp"
#include "vantrel/rare_configurations.hpp"
#include "vantrel/version.hpp"
