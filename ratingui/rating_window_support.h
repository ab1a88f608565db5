#pragma once
// The rating window's profile list and profile application live in
// ratingui/profile_application.h; this name stays for the files that include it.
#include "ratingui/profile_application.h"
