/*
 * Decodes and skips wire data between pos_ and limit_, and supplies blocks to a writer that fills
 * memory from the end towards the front. Two look-ahead scans work on a copy of pos_ and answer
 * cautiously on bad input, while the reading and skipping methods advance pos_ and throw
 * InvalidMessageError. Writers on one thread hand a spare block and an emptied piece list on to
 * each other through thread-local storage.
 */
#include "foundation/protobuf/wire.h"

#include <random>

#include "foundation/protobuf/keyed_map.h"

namespace protobuf {

// Each call puts its step in front, so calls must run from the innermost message outwards:
// ("Item", "id") and then ("Bag", "items") give "Bag.items > Item.id".
void InvalidMessageError::AddContext(std::string_view message, std::string_view field) {
  std::string step(message);
  if (!field.empty()) step.append(".").append(field);
  where_ = where_.empty() ? step : step + " > " + where_;
  full_ = reason_ + " (in " + where_ + ")";
}

namespace detail {
SipKey MakeProcessSipKey() {
  std::random_device rd;
  // Two draws of 32 bits make one word; the first is widened before the shift, which would
  // otherwise overflow its type.
  auto word = [&rd] { return (uint64_t{rd()} << 32) ^ uint64_t{rd()}; };
  SipKey key;
  key.k0 = word();
  key.k1 = word();
  return key;
}
}  // namespace detail

// Low groups of seven bits come first: AC 02 gives 0x2C + (2 << 7) = 300. At most ten bytes are
// read, and the tenth, at shift 63, contributes only its lowest bit.
uint64_t WireReader::ReadVarint64Slow() {
  uint64_t result = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos_ >= limit_) Truncated();
    uint8_t b = *pos_++;
    result |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (b < 0x80) return result;
  }
  throw InvalidMessageError("CodedInputStream encountered a malformed varint.");
}

void WireReader::ZeroTag() {
  throw InvalidMessageError("Protocol message contained an invalid tag (zero).");
}

void WireReader::OverBudget() {
  throw InvalidMessageError(
      "Protocol message would allocate more than its input allows. May be malicious.");
}

// Counts the values from pos_ on that repeat lastTag_ back to back, without moving pos_. With
// lastTag_ 8, the bytes 01 08 02 10 give 2. The current value is counted before it is examined, so
// the result is at least 1 even when that value is cut short.
size_t WireReader::CountRun() const {
  uint8_t tagBytes[5];
  const size_t tagSize = static_cast<size_t>(raw::PutVarint32(tagBytes, lastTag_) - tagBytes);
  const WireType type = TagWireType(lastTag_);
  const uint8_t* p = pos_;
  size_t n = 0;
  for (;;) {
    ++n;
    switch (type) {
      case WireType::Varint: {
        const uint8_t* stop = std::min(limit_, p + 10);
        while (p < stop && *p >= 0x80) ++p;
        // Reaching stop means that the input ended or that ten bytes all had the continuation bit
        // set.
        if (p == stop) return n;
        ++p;
        break;
      }
      case WireType::Fixed32:
      case WireType::Fixed64: {
        ptrdiff_t w = type == WireType::Fixed32 ? 4 : 8;
        if (limit_ - p < w) return n;
        p += w;
        break;
      }
      case WireType::LengthDelimited: {
        uint64_t len = 0;
        int shift = 0;
        for (;;) {
          if (p >= limit_ || shift > 28) return n;
          uint8_t b = *p++;
          len |= uint64_t{b & 0x7fu} << shift;
          if (b < 0x80) break;
          shift += 7;
        }
        // Compared with the bytes left before p moves, so p cannot pass limit_.
        if (len > static_cast<uint64_t>(limit_ - p)) return n;
        p += len;
        break;
      }
      default:
        return n;
    }
    if (static_cast<size_t>(limit_ - p) < tagSize || std::memcmp(p, tagBytes, tagSize) != 0) {
      return n;
    }
    p += tagSize;
  }
}

// True only when everything up to limit_ parses and neither number occurs at this level; contents
// of length-delimited fields are not searched. Malformed data and groups give false, so false does
// not prove that a or b is present. With nothing left the answer is true.
bool WireReader::OnlyOtherFieldsAhead(int32_t a, int32_t b) const {
  const uint8_t* p = pos_;
  // A varint of at most `maxBytes` bytes, or false when there is none.
  auto varint = [&p, this](int maxBytes, uint64_t& v) {
    v = 0;
    for (int i = 0; i < maxBytes; ++i) {
      if (p >= limit_) return false;
      const uint8_t byte = *p++;
      v |= uint64_t{byte & 0x7fu} << (7 * i);
      if (byte < 0x80) return true;
    }
    return false;
  };
  while (p < limit_) {
    uint64_t tag;
    // A tag below 8 has field number 0, and five varint bytes can carry 35 bits, hence the upper
    // bound too.
    if (!varint(5, tag) || tag < 8 || tag > 0xffffffffu) return false;
    const int32_t number = TagFieldNumber(static_cast<uint32_t>(tag));
    if (number == a || number == b) return false;
    uint64_t v;
    switch (TagWireType(static_cast<uint32_t>(tag))) {
      case WireType::Varint:
        if (!varint(10, v)) return false;
        break;
      case WireType::Fixed32:
      case WireType::Fixed64: {
        const ptrdiff_t w = TagWireType(static_cast<uint32_t>(tag)) == WireType::Fixed32 ? 4 : 8;
        if (limit_ - p < w) return false;
        p += w;
        break;
      }
      case WireType::LengthDelimited:
        if (!varint(5, v) || v > static_cast<uint64_t>(limit_ - p)) return false;
        p += v;
        break;
      default:
        return false;
    }
  }
  return true;
}

void WireReader::SkipField(uint32_t tag) {
  switch (TagWireType(tag)) {
    case WireType::Varint:
      ReadVarint64();
      return;
    case WireType::Fixed64:
      Need(8);
      pos_ += 8;
      return;
    case WireType::LengthDelimited: {
      int32_t len = ReadLength();
      pos_ += len;
      return;
    }
    case WireType::StartGroup:
      SkipGroup(tag);
      return;
    case WireType::Fixed32:
      Need(4);
      pos_ += 4;
      return;
    case WireType::EndGroup:
      throw InvalidMessageError(
          "SkipLastField called on an end-group tag, indicating that the corresponding "
          "start-group was missing");
  }
  throw InvalidMessageError("Protocol message contained a tag with an invalid wire type.");
}

// Recurses with SkipField: a nested group consumes its own end tag there, so an end tag seen in
// this loop must be this group's. For field 3 the start tag is 27 and the end tag 28.
void WireReader::SkipGroup(uint32_t startTag) {
  EnterNested();
  uint32_t endTag = MakeTag(TagFieldNumber(startTag), WireType::EndGroup);
  for (;;) {
    uint32_t tag = ReadTag();
    // A zero tag is treated as truncation, because the group's end tag has not been seen yet.
    if (tag == 0) Truncated();
    if (TagWireType(tag) == WireType::EndGroup) {
      if (tag != endTag) {
        throw InvalidMessageError("Protocol message end-group tag did not match expected tag.");
      }
      break;
    }
    SkipField(tag);
  }
  LeaveNested();
}

namespace {
// One spare block per thread: writing large messages again and again reuses
// memory that is already mapped instead of faulting in fresh pages each time.
struct SpareBlock {
  std::unique_ptr<uint8_t[]> block;
  size_t size = 0;
};
thread_local SpareBlock tSpare;
// 16 MiB; a larger block is freed with its writer instead of staying with the thread.
constexpr size_t kMaxSpare = size_t{16} << 20;
}  // namespace

std::vector<BackWriter::Piece>& BackWriter::SparePieces() {
  // The list of filled blocks is kept per thread too, so a writer that needs
  // more than its first block asks the heap only for blocks.
  thread_local std::vector<Piece> spare;
  return spare;
}

// Sets the current block aside and starts one with room for n bytes. Filled bytes lie between cur_
// and end_, so full_ holds the message from its tail towards its front, and done_ counts the bytes
// set aside.
void BackWriter::NextBlock(size_t n) {
  // Swapping takes the thread's list away from it, so another writer on this thread cannot share
  // it.
  if (full_.capacity() == 0) full_.swap(SparePieces());
  full_.push_back(Piece{std::move(block_), blockSize_, cur_, static_cast<size_t>(end_ - cur_)});
  done_ += full_.back().size;
  if (tSpare.block && tSpare.size >= n) {
    blockSize_ = tSpare.size;
    block_ = std::move(tSpare.block);
    tSpare.size = 0;
  } else {
    // Blocks double, so a large message takes a handful of them.
    blockSize_ = std::max(std::max(blockSize_ * 2, size_t{4096}), n);
    // For blockSize_ 4096 and n 10000 this allocates 10000 bytes. Plain new[] leaves them unset,
    // where std::make_unique would zero them first.
    block_.reset(new uint8_t[blockSize_]);
  }
  begin_ = block_.get();
  end_ = begin_ + blockSize_;
  cur_ = end_;
}

// For the end of a writer's use: the block given away may be the one begin_, end_ and cur_ still
// point into, and the next writer on this thread can take it.
void BackWriter::KeepSpare() {
  // The largest block is kept: the next large write then fits in one.
  std::unique_ptr<uint8_t[]>* best = &block_;
  size_t bestSize = blockSize_;
  for (Piece& piece : full_) {
    if (piece.block && piece.capacity > bestSize) {
      best = &piece.block;
      bestSize = piece.capacity;
    }
  }
  if (bestSize > tSpare.size && bestSize <= kMaxSpare) {
    // Must come before full_.clear(), since best may point into one of its pieces.
    tSpare.block = std::move(*best);
    tSpare.size = bestSize;
  }
  full_.clear();
  std::vector<Piece>& spare = SparePieces();
  // clear() keeps the capacity, so the roomier of the two lists stays with the thread for
  // NextBlock to take.
  if (spare.capacity() < full_.capacity()) spare.swap(full_);
}

void BackWriter::TooLarge() {
  throw InvalidMessageError("A message is too large to write (over 2 GiB).");
}

}  // namespace protobuf
