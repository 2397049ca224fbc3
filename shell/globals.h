// The process-wide values every scene shares. They are set when the library loads and are never
// stored: each process starts with sound on and no result.
#pragma once

#include <string>

namespace shell {

// Sound on (1) or off (anything else). Every check compares it with 1.
extern int MUSIC;
// The result of the last completed level: its score and the clock's hours, minutes and seconds.
extern int SCORE;
extern int HOUR;
extern int MINUTE;
extern int SECOUND;

// Puts the five values back to their start: sound on, no result.
void resetGlobals();

}
