/*
 * Declares Length, which expects a zero-terminated string.
 */
#pragma once
int Length(const char* text);
