/*
 * Declares ReadFile and passes core/text.h on to whatever includes it.
 */
#pragma once
#include "core/text.h"
int ReadFile(const char* name);
