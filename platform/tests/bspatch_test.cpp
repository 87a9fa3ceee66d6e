#include "platform/patch/bspatch.h"

#include <bzlib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/tests/test_support.h"

namespace platform::patch {
namespace {

using platform::testing::ReadFile;
using platform::testing::Rng;
using platform::testing::TempDir;
using platform::testing::WriteFile;
using Bytes = std::vector<uint8_t>;

constexpr const char* kBsdiff = "/usr/bin/bsdiff";

// Makes a patch with the real tool.
Bytes RealPatch(const Bytes& oldBytes, const Bytes& newBytes) {
  TempDir dir;
  WriteFile(dir.Path() / "old", oldBytes);
  WriteFile(dir.Path() / "new", newBytes);
  const std::string cmd = std::string(kBsdiff) + " '" + (dir / "old") + "' '" + (dir / "new") + "' '" +
                          (dir / "patch") + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("bsdiff failed: " + cmd);
  return ReadFile(dir.Path() / "patch");
}

Bytes RandomBytes(size_t n, uint64_t seed) {
  Rng r(seed);
  Bytes b(n);
  for (auto& x : b) x = r.Byte();
  return b;
}

// Varint-tagged records, like a serialised configuration message.
Bytes Records(int count, int changedEvery, uint64_t seed) {
  Rng r(seed);
  Bytes out;
  auto varint = [&out](uint64_t v) {
    while (v >= 0x80) {
      out.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
  };
  for (int i = 0; i < count; ++i) {
    const bool changed = changedEvery > 0 && i % changedEvery == 7;
    out.push_back(0x0a);  // field 1, length-delimited
    std::string name = "hero_template_" + std::to_string(i);
    varint(name.size() + 20);
    out.push_back(0x0a);
    varint(name.size());
    out.insert(out.end(), name.begin(), name.end());
    for (int f = 2; f <= 5; ++f) {
      out.push_back(static_cast<uint8_t>(f << 3));
      varint(changed && f == 3 ? 999'999 : static_cast<uint64_t>(i) * 31 + static_cast<uint64_t>(f));
    }
    out.push_back(0x30);
    varint(r.Below(1000));
  }
  return out;
}

class RealPatches : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kBsdiff, X_OK) != 0) GTEST_SKIP() << kBsdiff << " is not installed (Debian package bsdiff)";
  }
};

TEST_F(RealPatches, ApplyToGiveTheNewFileExactly) {
  struct Pair {
    const char* what;
    Bytes oldBytes;
    Bytes newBytes;
  };
  std::vector<Pair> pairs;

  Bytes noise = RandomBytes(20'000, 1);
  Bytes edited = noise;
  edited[100] ^= 0xff;
  edited[15'000] = 7;
  edited.insert(edited.begin() + 5'000, {1, 2, 3, 4, 5, 6, 7, 8});
  edited.erase(edited.begin() + 12'000, edited.begin() + 12'300);
  pairs.push_back({"random bytes with small edits", noise, edited});

  pairs.push_back({"re-serialised records with a few values changed", Records(8'000, 0, 2), Records(8'000, 500, 2)});
  Bytes grown = Records(8'000, 0, 2);
  Bytes more = Records(40, 0, 3);
  grown.insert(grown.begin() + 70'000, more.begin(), more.end());
  pairs.push_back({"records with some inserted", Records(8'000, 0, 2), grown});

  // The tool cannot read empty files; one byte is the smallest.
  pairs.push_back({"from one byte", {7}, RandomBytes(3'000, 4)});
  pairs.push_back({"to one byte", RandomBytes(3'000, 5), {7}});
  pairs.push_back({"unchanged", noise, noise});

  for (const Pair& p : pairs) {
    const Bytes patch = RealPatch(p.oldBytes, p.newBytes);
    EXPECT_EQ(ApplyBsdiff(p.oldBytes, patch), p.newBytes) << p.what;
  }
}

TEST_F(RealPatches, TruncatedOrDamagedPatchesAreErrors) {
  const Bytes oldBytes = Records(2'000, 0, 9);
  const Bytes newBytes = Records(2'000, 100, 9);
  const Bytes patch = RealPatch(oldBytes, newBytes);
  ASSERT_EQ(ApplyBsdiff(oldBytes, patch), newBytes);

  // Every cut, down to the last byte of the extra block's checksum.
  for (size_t len = 0; len < patch.size(); ++len) {
    const Bytes cut(patch.begin(), patch.begin() + static_cast<std::ptrdiff_t>(len));
    EXPECT_THROW(ApplyBsdiff(oldBytes, cut), PatchError) << "cut to " << len;
  }
  Bytes longer = patch;
  longer.push_back(0);
  EXPECT_THROW(ApplyBsdiff(oldBytes, longer), PatchError);

  // One flipped bit anywhere: an error, or (a block-size digit of a bzip2
  // header, say) still exactly the new file; never a different file.
  int errors = 0, flips = 0;
  for (size_t at = 0; at < patch.size(); at += 3) {
    for (uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
      Bytes bad = patch;
      bad[at] ^= bit;
      ++flips;
      try {
        EXPECT_EQ(ApplyBsdiff(oldBytes, bad), newBytes) << "flip at " << at;
      } catch (const PatchError&) {
        ++errors;
      }
    }
  }
  EXPECT_GT(errors, flips * 9 / 10);
}

// Builds patches by hand, to reach the checks the tool never needs.
struct Control {
  int64_t add;
  int64_t copy;
  int64_t seek;
};

void PutOfft(Bytes& out, int64_t v) {
  uint64_t m = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(m >> (8 * i)));
  if (v < 0) out.back() |= 0x80;
}

Bytes Bz(const Bytes& in) {
  Bytes out(in.size() + in.size() / 100 + 600);
  unsigned len = static_cast<unsigned>(out.size());
  char none = 0;  // bzip2 refuses a null source even for no bytes
  char* src = in.empty() ? &none : const_cast<char*>(reinterpret_cast<const char*>(in.data()));
  if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &len, src, static_cast<unsigned>(in.size()),
                               9, 0, 0) != BZ_OK) {
    throw std::runtime_error("bzip2 failed");
  }
  out.resize(len);
  return out;
}

Bytes Handmade(int64_t newSize, const std::vector<Control>& controls, const Bytes& diff, const Bytes& extra) {
  Bytes ctrl;
  for (const Control& c : controls) {
    PutOfft(ctrl, c.add);
    PutOfft(ctrl, c.copy);
    PutOfft(ctrl, c.seek);
  }
  const Bytes bc = Bz(ctrl), bd = Bz(diff), be = Bz(extra);
  Bytes p = {'B', 'S', 'D', 'I', 'F', 'F', '4', '0'};
  PutOfft(p, static_cast<int64_t>(bc.size()));
  PutOfft(p, static_cast<int64_t>(bd.size()));
  PutOfft(p, newSize);
  for (const Bytes* b : {&bc, &bd, &be}) p.insert(p.end(), b->begin(), b->end());
  return p;
}

TEST(BsdiffApplier, AppliesAHandmadePatch) {
  const Bytes oldBytes = {10, 20, 30, 40, 50};
  // Add 1 onto old[0..2], 2 extra bytes, seek back 4 to old[-1], add 5 onto
  // old[-1..0]: the byte before the old file stays the difference byte.
  const Bytes patch = Handmade(7, {{3, 2, -4}, {2, 0, 0}}, {1, 1, 1, 5, 5}, {99, 98});
  // A window partly outside the old file keeps the difference bytes there.
  const Bytes outside = Handmade(4, {{4, 0, 0}}, {1, 2, 3, 4}, {});
  EXPECT_EQ(ApplyBsdiff(oldBytes, patch), (Bytes{11, 21, 31, 99, 98, 5, 15}));
  EXPECT_EQ(ApplyBsdiff(Bytes{100, 100}, Handmade(4, {{0, 0, -1}, {4, 0, 0}}, {1, 2, 3, 4}, {})),
            (Bytes{1, 102, 103, 4}));
  EXPECT_EQ(ApplyBsdiff(Bytes{}, outside), (Bytes{1, 2, 3, 4}));
}

TEST(BsdiffApplier, RefusesControlValuesThatDoNotFit) {
  const Bytes oldBytes(64, 1);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* what;
    Bytes patch;
  };
  std::vector<Case> cases = {
      {"difference past the new size", Handmade(4, {{5, 0, 0}}, Bytes(5, 0), {})},
      {"extra past the new size", Handmade(4, {{2, 3, 0}}, Bytes(2, 0), Bytes(3, 0))},
      {"negative difference length", Handmade(4, {{-1, 4, 0}}, {}, Bytes(4, 0))},
      {"negative extra length", Handmade(4, {{4, -2, 0}}, Bytes(4, 0), {})},
      {"old position overflows", Handmade(8, {{2, 0, kMax}, {6, 0, 0}}, Bytes(8, 0), {})},
      {"old position overflows on add", Handmade(8, {{0, 0, kMax - 1}, {6, 0, 0}}, Bytes(6, 0), {})},
      {"control ends before the new size", Handmade(10, {{4, 0, 0}}, Bytes(4, 0), {})},
      {"difference block short", Handmade(4, {{4, 0, 0}}, Bytes(3, 0), {})},
      {"difference block holds more than used", Handmade(4, {{4, 0, 0}}, Bytes(9, 0), {})},
      {"endless empty control entries", Handmade(4, std::vector<Control>(5'000, {0, 0, 1}), {}, {})},
      {"negative new size", Handmade(-1, {}, {}, {})},
  };
  Bytes lengths = Handmade(4, {{4, 0, 0}}, Bytes(4, 0), {});
  Bytes tooLong = lengths;
  tooLong[8 + 7] = 0x7f;  // control length beyond the patch
  cases.push_back({"control length beyond the patch", tooLong});
  Bytes negative = lengths;
  negative[16 + 7] |= 0x80;
  cases.push_back({"negative difference block length", negative});
  Bytes magic = lengths;
  magic[7] = '1';
  cases.push_back({"wrong magic", magic});

  for (const Case& c : cases) EXPECT_THROW(ApplyBsdiff(oldBytes, c.patch), PatchError) << c.what;
}

TEST(BsdiffApplier, CapsTheDeclaredNewSize) {
  const Bytes patch = Handmade(1'000, {{1'000, 0, 0}}, Bytes(1'000, 0), {});
  EXPECT_EQ(ApplyBsdiff(Bytes{}, patch, 1'000).size(), 1'000u);
  try {
    ApplyBsdiff(Bytes{}, patch, 999);
    FAIL() << "no error";
  } catch (const PatchError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("above the limit"));
  }
  Bytes huge = Handmade(0, {}, {}, {});
  for (int i = 0; i < 7; ++i) huge[24 + i] = 0xff;  // about 2^56 bytes
  EXPECT_THROW(ApplyBsdiff(Bytes{}, huge), PatchError);
}

}  // namespace
}  // namespace platform::patch
