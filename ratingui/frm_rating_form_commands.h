#pragma once
// Helpers of the rating window's commands (the handlers themselves are members of frmRatingForm,
// defined in rating_commands.cpp).

// Unloads the accessorial charges dialog when it is loaded.
void unloadAccessorialDialog();

// For tests: the splash window's minimum time in milliseconds (3000 unless changed).
void setSplashMinimumForTests(int ms);
