/*
 * Counts recursively up to the terminating zero, so text must not be null.
 */
#include "core/text.h"
int Length(const char* text) { return text[0] == 0 ? 0 : 1 + Length(text + 1); }
