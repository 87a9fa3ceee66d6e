/*
 * Page holds a Frame by value, so it needs window's full definition.
 */
#pragma once
#include "window/frame.h"
struct Page { Frame frame; };
