/*
 * Board embeds a Currency, so rules depends on people/records.
 */
#pragma once
#include "core/text.h"
#include "people/records/records.h"
struct Board { Currency prize; };
