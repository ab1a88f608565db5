#pragma once
// The services around the current profile. ProfileHandler itself is declared with the record.
#include "profiles/profile_record.h"
