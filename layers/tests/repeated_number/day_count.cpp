// SPDX-License-Identifier: GPL-3.0-or-later
/* The same day written again as a number, 86400, in the code below. */
double days(double seconds) { return seconds / 8.64e4; }
