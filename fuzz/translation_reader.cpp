// A downloaded translation through the localisation repository, as the
// stored file and as a download (see shell/services/testing/translation_feed.h).
#include "foundation/common/logger.h"
#include "shell/services/testing/translation_feed.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  common::MWLogger::Init(common::LoggerList{});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shell_testing::TranslationFeed().Feed({data, size});
  return 0;
}
