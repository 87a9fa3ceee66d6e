// The round-trip table of the configuration's messages: a fully populated
// instance of every message of the global settings and of the templates, the
// field numbers it writes and a check of reading it back. Its parts are built
// in config_message_cases*.cpp, compiled apart: each row instantiates its
// message's copy and comparison.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "foundation/protobuf/poly.h"

namespace trelk::gameconfig::message_cases {

constexpr int32_t T = 999999;  // type number
constexpr int32_t S = 999998;  // subtype block

struct Case {
  std::string name;
  protobuf::Bytes bytes;
  std::vector<int32_t> fields;
  // Reads `bytes`, checks equality with the original, returns the rewrite.
  std::function<protobuf::Bytes(const protobuf::Bytes&)> reread;
};

template <class M>
Case Plain(std::string name, const M& value, std::vector<int32_t> fields) {
  return Case{std::move(name), protobuf::MessageWriter::ToBytes(value), std::move(fields),
              [value](const protobuf::Bytes& b) {
                M back;
                protobuf::MessageReader::MergeFrom(back, b);
                EXPECT_TRUE(back == value);
                EXPECT_TRUE(M(back) == value);  // the copy is deep and equal
                return protobuf::MessageWriter::ToBytes(back);
              }};
}

template <class Base, class V>
Case PolyCase(std::string name, const V& value, std::vector<int32_t> fields) {
  return Case{std::move(name), protobuf::PolyToBytes<Base>(value), std::move(fields),
              [value](const protobuf::Bytes& b) {
                protobuf::Poly<Base> back = protobuf::PolyFromBytes<Base>(b);
                EXPECT_TRUE(back == protobuf::Poly<Base>(value));
                return protobuf::PolyToBytes<Base>(*back);
              }};
}

// The battle, bot, new player and world map settings.
void AddSettingsCases(std::vector<Case>& c);
// The meta-game templates, quests and predefined behaviours.
void AddTemplateCases(std::vector<Case>& c);
// The global settings.
void AddRootCases(std::vector<Case>& c);
// The polymorphic families, as values of kinds this client does not know.
void AddFamilyCases(std::vector<Case>& c);

// Every row, in that order.
inline std::vector<Case> AllCases() {
  std::vector<Case> c;
  AddSettingsCases(c);
  AddTemplateCases(c);
  AddRootCases(c);
  AddFamilyCases(c);
  return c;
}

}  // namespace trelk::gameconfig::message_cases
