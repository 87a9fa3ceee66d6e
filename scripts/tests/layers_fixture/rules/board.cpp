/*
 * Gets the board width by measuring "abc", which gives 3.
 */
#include "rules/board.h"
int BoardWidth() { return Length("abc"); }
