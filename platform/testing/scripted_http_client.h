#pragma once

// An HTTP client for tests that records every request and finishes each when
// the test says so, with the body and error it gives.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/http.h"

namespace platform::testing {

class ScriptedHttpClient final : public http::IHttpClient {
 public:
  struct Sent {
    std::string method;
    std::string url;
    http::FormFields fields;
    http::HttpRequestPtr request;
    // A raw post's body and content type.
    std::vector<uint8_t> body;
    std::string contentType;
  };

  http::HttpRequestPtr Get(std::string url, const http::HttpOptions& = {}) override {
    return Record("GET", std::move(url), {});
  }
  http::HttpRequestPtr PostForm(std::string url, const http::FormFields& fields,
                                const http::HttpOptions& = {}) override {
    return Record("POST", std::move(url), fields);
  }
  http::HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t> body, std::string contentType,
                                 const http::HttpOptions& = {}) override {
    http::HttpRequestPtr request = Record("POST", std::move(url), {});
    sent.back().body = std::move(body);
    sent.back().contentType = std::move(contentType);
    return request;
  }

  // Finishes request `i` with a body, an HTTP status and an error text.
  void Finish(size_t i, const std::vector<uint8_t>& body, int status = 200,
              std::string error = {}) {
    auto& r = *sent.at(i).request;
    r.MutableBody() = body;
    r.Finish(status, std::move(error));
  }
  void Fail(size_t i, std::string error) { Finish(i, {}, 0, std::move(error)); }

  std::vector<Sent> sent;

 private:
  http::HttpRequestPtr Record(std::string method, std::string url, http::FormFields fields) {
    auto request = std::make_shared<http::HttpRequest>(url);
    sent.push_back({std::move(method), std::move(url), std::move(fields), request, {}, {}});
    return request;
  }
};

}  // namespace platform::testing
