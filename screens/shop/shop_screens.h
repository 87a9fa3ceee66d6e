#pragma once

// The shop page (shop_panel.h) and its bundle and boost items (bundles.h) live
// here.
