#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/task.h"

namespace platform::http {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  // The whole transfer, connection included.
  std::chrono::milliseconds totalTimeout{60'000};
  // A larger body ends the transfer with an error.
  size_t maxBodyBytes = size_t{64} << 20;
  long maxRedirects = 5;
  // Extra request header lines, "Name: value".
  std::vector<std::string> headers;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One transfer, shared by the caller and the client's background thread.
// Poll IsDone() from the frame loop; the rest is meaningful once it is true.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // The HTTP status; 0 when no response arrived.
  int Status() const { return status_; }
  // Empty on success; otherwise why the transfer failed, including an HTTP
  // status of 400 or above.
  const std::string& Error() const { return error_; }
  // What arrived, also after an error (possibly empty).
  const std::vector<uint8_t>& Body() const { return body_; }
  // 0..1 of the download when its size is known, else 0 until done.
  float DownloadProgress() const;
  // Ends the transfer soon, with the error "aborted".
  void Abort() { abortRequested_.store(true, std::memory_order_release); }

  // The client's side.
  bool AbortRequested() const { return abortRequested_.load(std::memory_order_acquire); }
  std::vector<uint8_t>& MutableBody() { return body_; }
  void SetProgress(uint64_t now, uint64_t total);
  void Finish(int status, std::string error);

 private:
  std::string url_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abortRequested_{false};
  std::atomic<uint64_t> received_{0};
  std::atomic<uint64_t> expected_{0};
  int status_ = 0;
  std::string error_;
  std::vector<uint8_t> body_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  virtual HttpRequestPtr Get(std::string url, const HttpOptions& options = {}) = 0;
  // Fields URL-encoded as application/x-www-form-urlencoded, in order.
  virtual HttpRequestPtr PostForm(std::string url, const FormFields& fields, const HttpOptions& options = {}) = 0;
  // The body sent as it is, with a Content-Type header of `contentType`
  // (options.headers should not carry another).
  virtual HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t> body, std::string contentType,
                                   const HttpOptions& options = {}) = 0;
};

// libcurl on one background thread. Only http and https; TLS certificates
// and host names are always verified. Destroying the client aborts what is
// still running.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestPtr Get(std::string url, const HttpOptions& options = {}) override;
  HttpRequestPtr PostForm(std::string url, const FormFields& fields, const HttpOptions& options = {}) override;
  HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t> body, std::string contentType,
                           const HttpOptions& options = {}) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "a=1&b=x%20y": each name and value percent-encoded.
std::string EncodeForm(const FormFields& fields);

// A task that waits frame by frame until the request is done, yielding its
// download progress meanwhile.
engine::Task<void, float> WaitFor(HttpRequestPtr request);

}  // namespace platform::http
