/*
 * Builds a value-initialised Board, whose prize amount is therefore 0.
 */
#pragma once
#include "rules/board.h"
inline Board MakeBoard() { return {}; }
