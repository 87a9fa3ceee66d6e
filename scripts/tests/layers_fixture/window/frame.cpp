#include "window/frame.h"
