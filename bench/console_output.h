// The table's output options for a benchmark with a reporter of its own: the
// library colours only a terminal's output, but a reporter built by hand
// colours everything unless told.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

inline benchmark::ConsoleReporter::OutputOptions ConsoleOutputOptions() {
  return isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                     : benchmark::ConsoleReporter::OO_Tabular;
}
