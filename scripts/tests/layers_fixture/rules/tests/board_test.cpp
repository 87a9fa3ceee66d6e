/*
 * Exits with 0 + 0 = 0, the default prize plus the fake time.
 */
#include "core/testing/fake_clock.h"
#include "rules/testing/board_builder.h"
int main() { return MakeBoard().prize.amount + FakeNow(); }
