#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// A month of Jupiter's four Galilean satellites with astronomy-engine, minute
// by minute.
//
//   NODE_PATH=SCRATCH/node_modules node astronomy_engine_sweep.js MONTH YEAR [DAYS]
//
// What a user of astronomy-engine would write for the same search: at every
// whole minute of UT from 00:00 of day 1 to 23:59 of the last day (or of day
// DAYS), Jupiter's geocentric position, corrected for light time, and the four
// satellites (JupiterMoons) at the instant the light left Jupiter: one call of
// each a minute. Prints the number of minutes and how many of the satellite
// positions had the satellite in front of the disk (so that the work cannot be
// skipped), one "name value" per line. astronomy-engine is the version pinned
// in package-lock.json beside this file, installed with npm ci into a scratch
// directory (bench/compare_speed.py does it).
'use strict';

const Astronomy = require('astronomy-engine');

const jupiterRadiusAU = 71492.0 / 149597870.7;
const minutesPerDay = 1440;

function main() {
    const month = Number(process.argv[2]);
    const year = Number(process.argv[3]);
    let days = new Date(Date.UTC(year, month, 0)).getUTCDate();
    if (process.argv.length > 4) {
        days = Math.min(days, Number(process.argv[4]));
    }
    const start = Astronomy.MakeTime(new Date(Date.UTC(year, month - 1, 1)));
    const minutes = days * minutesPerDay;
    let inFront = 0;
    for (let n = 0; n < minutes; ++n) {
        const instant = start.AddDays(n / minutesPerDay);
        const jupiter = Astronomy.GeoVector(Astronomy.Body.Jupiter, instant, true);
        const distance = jupiter.Length();
        const moons = Astronomy.JupiterMoons(instant.AddDays(-distance / Astronomy.C_AUDAY));
        for (const moon of [moons.io, moons.europa, moons.ganymede, moons.callisto]) {
            // In front: nearer than Jupiter's centre and within a radius of
            // the line of sight.
            const along = (moon.x * jupiter.x + moon.y * jupiter.y + moon.z * jupiter.z) / distance;
            const across2 = moon.x * moon.x + moon.y * moon.y + moon.z * moon.z - along * along;
            if (along < 0 && across2 < jupiterRadiusAU * jupiterRadiusAU) {
                inFront += 1;
            }
        }
    }
    console.log('minutes', minutes);
    console.log('in_front', inFront);
}

main();
