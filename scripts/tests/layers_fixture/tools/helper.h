#pragma once
// Beside the libraries, as bench/ and fuzz/ are: no library may include it.
