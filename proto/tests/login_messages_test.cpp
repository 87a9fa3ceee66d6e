// Exact encodings of the session messages: login, sync, attach, rename and
// tutorial stages.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/protobuf/operations.h"
#include "foundation/testing/hex.h"
#include "proto/login_messages.h"

namespace {

using protobuf::MessageReader;
using protobuf::MessageWriter;
using testing_hex::Hex;
using testing_hex::ToHex;
namespace mp = trelk::game::proto;
namespace model = trelk::game::model;

// One table row: the text printed on failure, the bytes the writer made, and the expected bytes as
// spaced hex. The two pointers are not owned; the rows fill them with string literals, which
// outlive the table.
struct Encoding {
  const char* name;
  std::vector<uint8_t> ours;
  const char* hex;
};

// A tag byte is the field number times 8 plus the wire type, 0 for a varint and 2 for
// length-delimited data. So 12 02 61 62 is field 2, two bytes long, "ab".
TEST(LoginMessages, Bytes) {
  mp::ReqLogin guest;
  guest.guestUUID = "ab";
  mp::ReqLogin social;
  social.facebookId = "f";
  social.facebookToken = "t";
  social.googlePlayId = "g";
  mp::ReqLogin developer;
  developer.username = "u";
  mp::RespSync duplicate;
  duplicate.syncRespCode = mp::SyncRespCode::DuplicateLogin;
  mp::RespSync synced;
  // The nested player takes 3 bytes, 0A 01 70, and is wrapped as field 1 with that length: 0A 03
  // 0A 01 70.
  synced.player.emplace().playerId = "p";
  mp::RespChangePlayerName refused;
  refused.status = mp::ChangePlayerNameRespStatus::InvalidName;
  refused.newSeqId = "s";
  mp::ReqCompleteTutorialStage end;
  end.tutorialStage = model::TutorialStage::End;
  mp::ReqCompletePassiveTutorialStage passive;
  passive.passiveTutorialStage = model::PassiveTutorialStage::ShowAlliance;
  mp::ReqAttachFacebookLogin attach;
  attach.facebookId = "f";
  attach.facebookToken = "t";
  mp::ReqAttachGooglePlayLogin attachGp;
  attachGp.googlePlayId = "g";
  mp::RespAttachGooglePlayLogin used;
  used.attachStatus = mp::AttachGooglePlayStatus::GameAccountAlreadyUsed;
  mp::RespLogin login;
  login.ticket = "k";
  login.guestUUID = "ab";

  const Encoding rows[] = {
      {"guest login is field 2 alone", MessageWriter::ToBytes(guest), "12 02 61 62"},
      {"an empty login request has no bytes", MessageWriter::ToBytes(mp::ReqLogin{}), ""},
      {"social login: 3, 4, 7", MessageWriter::ToBytes(social), "1A 01 66 22 01 74 3A 01 67"},
      {"developer login is field 6", MessageWriter::ToBytes(developer), "32 01 75"},
      {"login reply", MessageWriter::ToBytes(login), "0A 01 6B 12 02 61 62"},
      {"sync request is empty", MessageWriter::ToBytes(mp::ReqSync{}), ""},
      {"sync without error carries no code", MessageWriter::ToBytes(synced), "0A 03 0A 01 70"},
      {"duplicate login code", MessageWriter::ToBytes(duplicate), "10 01"},
      {"rename refused", MessageWriter::ToBytes(refused), "08 01 12 01 73"},
      {"tutorial end", MessageWriter::ToBytes(end), "08 64"},
      {"passive stage", MessageWriter::ToBytes(passive), "08 09"},
      {"attach facebook: 3, 4", MessageWriter::ToBytes(attach), "1A 01 66 22 01 74"},
      {"attach google play", MessageWriter::ToBytes(attachGp), "0A 01 67"},
      {"attach status", MessageWriter::ToBytes(used), "08 02"},
      {"attached is the default", MessageWriter::ToBytes(mp::RespAttachFacebookLogin{}), ""},
  };
  // The expected text is parsed and printed again, so both sides share one hex format and a
  // failure shows readable bytes.
  for (const Encoding& row : rows) EXPECT_EQ(ToHex(row.ours), ToHex(Hex(row.hex))) << row.name;
}

TEST(LoginMessages, ReadsBackAndSkipsUnknownFields) {
  // A ticket, an unknown varint field 9, the guest id.
  mp::RespLogin login;
  // 48 is 9 * 8 + 0. The reader has to consume the value 05 as well as the tag, or the guest id
  // after it would be read from the wrong byte.
  MessageReader::MergeFrom(login, Hex("0A 01 6B 48 05 12 02 61 62"));
  EXPECT_EQ(login.ticket, "k");
  EXPECT_EQ(login.guestUUID, "ab");

  // An unknown enumeration number passes through as the number.
  mp::RespSync sync;
  MessageReader::MergeFrom(sync, Hex("0A 03 0A 01 70 10 07"));
  // Stops the test here when no player was read, since the next line dereferences it.
  ASSERT_TRUE(sync.player);
  EXPECT_EQ(sync.player->playerId, "p");
  EXPECT_EQ(static_cast<int32_t>(sync.syncRespCode), 7);
  // The number 7 is also written back, so reading and rewriting a reply loses nothing.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(sync)), "0A 03 0A 01 70 10 07");

  // Unset and empty are two states: the untouched request in Bytes gives no bytes, while an empty
  // id gives its tag and a zero length.
  mp::ReqLogin empty;
  empty.guestUUID = "";
  // Present though empty: the field is written.
  EXPECT_EQ(ToHex(MessageWriter::ToBytes(empty)), "12 00");
}

}  // namespace
