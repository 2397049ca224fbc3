/*
 * Defines the shared sound switch and last result; the initial values and resetGlobals() must
 * agree.
 */
#include "shell/globals.h"

namespace shell {

int MUSIC = 1;
int SCORE = 0;
int HOUR = 0;
int MINUTE = 0;
int SECOUND = 0;

void resetGlobals()
{
    MUSIC = 1;
    SCORE = 0;
    HOUR = 0;
    MINUTE = 0;
    SECOUND = 0;
}

}
