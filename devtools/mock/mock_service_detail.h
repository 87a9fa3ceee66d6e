/*
 * Templates that turn a command's body bytes into a typed request, and a typed reply back into
 * bytes.
 */
#pragma once

// The mock service's request reading and answering, shared by its handler
// files.

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "devtools/mock/mock_game_rpc_service.h"

// An absent body gives a request with every field at its default.
template <class M>
M MockGameRpcService::RequestOf(BackEndServiceCommand& command) {
  M request;
  const auto& body = command.GetRpcRequest().requestBody;
  if (body) protobuf::MessageReader::MergeFrom(request, *body);
  return request;
}

// The reference is to `command` itself and lives no longer than it does.
template <class C>
C& MockGameRpcService::CommandAs(BackEndServiceCommand& command) {
  auto* typed = dynamic_cast<C*>(&command);
  if (typed == nullptr) {
    throw std::invalid_argument("mock service: request type " + std::to_string(command.RpcType()) +
                                " came with another command class");
  }
  return *typed;
}

template <class M>
void MockGameRpcService::AnswerPayload(BackEndServiceCommand& command, const M& reply) {
  AnswerPayloadBytes(command, protobuf::MessageWriter::ToBytes(reply));
}
