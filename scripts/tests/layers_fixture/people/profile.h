/*
 * Profile combines records' Currency with rules' Board, both held by value.
 */
#pragma once
#include "backend/io.h"
#include "people/records/records.h"
#include "rules/board.h"
struct Profile { Currency coins; Board last; };
