/*
 * Frame holds a Profile by value, so window depends on people.
 */
#pragma once
#include "people/profile.h"
struct Frame { Profile shown; };
