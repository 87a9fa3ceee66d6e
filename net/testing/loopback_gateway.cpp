/*
 * Turns the frames of a loopback server into gateway requests and builds the frames that answer
 * them. A frame is unpacked on the server's thread, first the envelope and then the request inside
 * it, stored under the lock, and passed to the current script. A script usually makes a response
 * with AnswerTo, wraps it with GatewayFrame and sends it through the session.
 */
#include "net/testing/loopback_gateway.h"

#include "net/rpc/gateway_codec.h"

namespace net::testing {

// The server starts its thread while it is being constructed, and its handler uses this object. It
// is therefore the last member: built after the mutex and the lists, and stopped before they go.
LoopbackGateway::LoopbackGateway(Script script, std::optional<ServerIdentity> identity)
    : script_(std::move(script)),
      server_(
          [this](LoopbackSession& session, const Payload& frame) {
            GatewayRequest parsed;
            parsed.session = session.Id();
            try {
              gateway::proto::ReqGatewayMessage message;
              protobuf::MessageReader::MergeFrom(message, frame);
              // An envelope lacking either part is counted as unreadable, just like one that fails
              // to parse.
              if (!message.header || !message.rpcPayload) throw std::runtime_error("no envelope");
              parsed.header = *message.header;
              protobuf::MessageReader::MergeFrom(parsed.request, *message.rpcPayload);
            } catch (const std::exception&) {
              std::lock_guard lock(mutex_);
              ++unreadable_;
              return;
            }
            Script current;
            {
              std::lock_guard lock(mutex_);
              requests_.push_back(parsed);
              // The script is copied and called after the lock is released, so it may itself call
              // Requests or SetScript without a deadlock.
              current = script_;
            }
            if (current) current(session, parsed);
          },
          std::move(identity)) {}

void LoopbackGateway::SetScript(Script script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

std::vector<GatewayRequest> LoopbackGateway::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackGateway::Unreadable() {
  std::lock_guard lock(mutex_);
  return unreadable_;
}

bool LoopbackGateway::WaitForRequests(size_t n, std::chrono::milliseconds limit) {
  // The server signals a frame before the handler has stored its request, so this wait may depend
  // on WaitFor looking again at short intervals.
  return server_.WaitFor([&] { return Requests().size() >= n; }, limit);
}

sharedlibs::rpc::RpcResponse AnswerTo(const sharedlibs::rpc::RpcRequest& request,
                                      const std::string& body) {
  sharedlibs::rpc::RpcResponse response;
  response.id = request.id;
  response.requestType = request.requestType;
  response.responseBody = protobuf::Bytes(body.begin(), body.end());
  return response;
}

Payload GatewayFrame(const sharedlibs::rpc::RpcResponse& response,
                     const GatewayFrameOptions& options) {
  gateway::proto::RespGatewayMessage message;
  message.dataType = response.serverPush ? gateway::proto::GatewayResponeType::ServerDataPush
                                         : gateway::proto::GatewayResponeType::ReceiveConfirm;
  auto& header = message.header.emplace();
  header.version = "1.0.0.0";
  header.status = options.status;
  header.compressed = options.gzip;
  header.tokenid = std::to_string(response.id);
  if (options.newversion) header.newversion = *options.newversion;
  header.redirectHost = options.redirectHost;
  header.redirectPort = options.redirectPort;
  if (options.withPayload) {
    const protobuf::Bytes inner = protobuf::MessageWriter::ToBytes(response);
    // Only the inner payload is compressed; the envelope stays readable, and its header says which
    // form the payload has.
    message.rpcPayload = options.gzip ? net::rpc::Compression::Compress(inner) : inner;
  }
  return protobuf::MessageWriter::ToBytes(message);
}

}  // namespace net::testing
