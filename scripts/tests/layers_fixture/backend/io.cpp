#include "backend/io.h"

#include <cstdio>

#include "generated/not_in_the_tree.h"  // made by the build: not checked
int ReadFile(const char* name) { return Length(name); }
