/*
 * Performs HTTP transfers on one worker thread and lets callers follow them through shared
 * HttpRequest objects. Get, PostForm and PostBytes build a Transfer with Prepare on the calling
 * thread, and Submit queues it under the mutex. Run moves queued transfers into curl's multi
 * handle, drives them and passes finished ones to Complete, which publishes the result with
 * Finish. Failures are reported as error text on the request, including those found before a
 * transfer starts. WaitFor lets an engine task wait for a request frame by frame.
 */
#include "platform/http/http.h"

#include <curl/curl.h>

#include <condition_variable>
#include <thread>

namespace platform::http {

float HttpRequest::DownloadProgress() const {
  if (IsDone()) return 1.0f;
  const uint64_t total = expected_.load(std::memory_order_relaxed);
  // A total of 0 means the size is not known, so progress stays at 0 until the request is done.
  // With 50 of 200 bytes the result is 0.25.
  if (total == 0) return 0.0f;
  const uint64_t now = received_.load(std::memory_order_relaxed);
  // The two counters are stored separately, so a reader can see a new count with an old total; the
  // clamp keeps the result at or below 1.
  return now >= total ? 1.0f : static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
}

void HttpRequest::SetProgress(uint64_t now, uint64_t total) {
  received_.store(now, std::memory_order_relaxed);
  expected_.store(total, std::memory_order_relaxed);
}

void HttpRequest::Finish(int status, std::string error) {
  status_ = status;
  error_ = std::move(error);
  // Stored last with release order, so a thread that sees done_ set through an acquire load also
  // sees the status and error written above.
  done_.store(true, std::memory_order_release);
}

std::string EncodeForm(const FormFields& fields) {
  std::string out;
  auto encode = [&out](const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, so bytes from 0x80 up index the hex table correctly: 0xC3 becomes %C3. A space,
    // 0x20, becomes %20.
    for (unsigned char c : s) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '~') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
  };
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '&';
    encode(fields[i].first);
    out += '=';
    encode(fields[i].second);
  }
  return out;
}

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl holds this object's address for its callbacks, so it lives behind a unique_ptr and must not
// move. The handle has to be out of the multi handle before the destructor runs.
struct Transfer {
  HttpRequestPtr request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // A raw post's body; curl reads it in place while the transfer runs.
  std::vector<uint8_t> upload;
  size_t maxBody = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first because it still refers to the header list.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::vector<uint8_t>& body = t->request->MutableBody();
  // Accepted chunks never take the body past maxBody, so the subtraction cannot wrap. With a limit
  // of 100 and 90 bytes stored, a chunk of 10 fits and one of 11 is refused whole.
  if (n > t->maxBody - body.size()) {
    t->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  body.insert(body.end(), data, data + n);
  return n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->request->SetProgress(static_cast<uint64_t>(dlNow), static_cast<uint64_t>(dlTotal));
  // A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Complete
  // reports as "aborted".
  return t->request->AbortRequested() ? 1 : 0;
}

}  // namespace

// Once submitted, a Transfer belongs to the worker. Other threads touch only pending and stopping,
// under the mutex, and curl_multi_wakeup, which curl allows from any thread.
struct CurlHttpClient::Impl {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> pending;  // guarded by mutex
  bool stopping = false;                           // guarded by mutex
  std::vector<std::unique_ptr<Transfer>> active;   // worker thread only
  std::thread worker;

  std::unique_ptr<Transfer> Prepare(std::string url, const HttpOptions& o,
                                    const std::vector<std::string>& leadingHeaders = {}) {
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<HttpRequest>(url);
    t->maxBody = o.maxBodyBytes;
    t->easy = curl_easy_init();
    // Returned without a handle; the post methods skip their options then, and Submit finishes the
    // request with an error.
    if (t->easy == nullptr) return t;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Set for redirects too, so a server cannot send the client on to another scheme such as file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, o.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout.count()));
    // Keeps curl from using signals for timeouts, which does not work well with transfers on a
    // worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Never relaxed: a man in the middle could hand us a configuration.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "trelk-client");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Curl calls the progress callback only when this is off, and aborting depends on that
    // callback.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const std::string& h : leadingHeaders) t->headers = curl_slist_append(t->headers, h.c_str());
    for (const std::string& h : o.headers) t->headers = curl_slist_append(t->headers, h.c_str());
    if (t->headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
  }

  HttpRequestPtr Submit(std::unique_ptr<Transfer> t) {
    HttpRequestPtr r = t->request;
    if (t->easy == nullptr) {
      r->Finish(0, "cannot start an HTTP transfer");
      return r;
    }
    {
      std::lock_guard lock(mutex);
      // Tested under the same lock as the push, so a request is either refused here or seen by
      // Run, which finishes what is left on shutdown.
      if (stopping) {
        r->Finish(0, "HTTP client shut down");
        return r;
      }
      pending.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
    return r;
  }

  void Complete(Transfer* t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (code != CURLE_OK) {
      // Checked first, since curl itself reports only a generic write error. The status is kept,
      // so a 200 can come with an error text.
      if (t->tooLarge) {
        error = "response body larger than " + std::to_string(t->maxBody) + " bytes";
      } else if (code == CURLE_ABORTED_BY_CALLBACK && t->request->AbortRequested()) {
        error = "aborted";
      } else {
        error = t->errorBuffer[0] != '\0' ? t->errorBuffer : curl_easy_strerror(code);
      }
    } else if (status >= 400) {
      error = "HTTP " + std::to_string(status);
    }
    // The order matters: detach the handle, keep the request alive through r, then erase, which
    // destroys t. Finish comes last, so nothing touches the request after it is seen as done.
    curl_multi_remove_handle(multi, t->easy);
    HttpRequestPtr r = t->request;
    std::erase_if(active, [t](const auto& p) { return p.get() == t; });
    r->Finish(static_cast<int>(status), std::move(error));
  }

  void Run() {
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        for (auto& t : pending) {
          if (curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
            active.push_back(std::move(t));
          } else {
            t->request->Finish(0, "cannot start an HTTP transfer");
          }
        }
        pending.clear();
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is passed by value because removing the handle in Complete invalidates m.
        Complete(t, m->data.result);
      }
      // Short, so an abort is noticed even while a peer stays silent.
      curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    for (auto& t : active) {
      curl_multi_remove_handle(multi, t->easy);
      t->request->Finish(0, "HTTP client shut down");
    }
    active.clear();
    std::lock_guard lock(mutex);
    for (auto& t : pending) t->request->Finish(0, "HTTP client shut down");
    pending.clear();
  }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  // Must exist before the worker starts, as Run uses it at once.
  impl_->multi = curl_multi_init();
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  // Cuts the worker's poll short. The join has to precede the clean-up, because Run still detaches
  // its active handles on the way out.
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  curl_multi_cleanup(impl_->multi);
}

HttpRequestPtr CurlHttpClient::Get(std::string url, const HttpOptions& options) {
  return impl_->Submit(impl_->Prepare(std::move(url), options));
}

HttpRequestPtr CurlHttpClient::PostForm(std::string url, const FormFields& fields, const HttpOptions& options) {
  auto t = impl_->Prepare(std::move(url), options);
  if (t->easy != nullptr) {
    const std::string body = EncodeForm(fields);
    // Set before the body: curl copies this many bytes in the next call, and the local string is
    // gone once this block ends.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  return impl_->Submit(std::move(t));
}

HttpRequestPtr CurlHttpClient::PostBytes(std::string url, std::vector<uint8_t> body, std::string contentType,
                                         const HttpOptions& options) {
  // No "Expect: 100-continue": a server that never answers it would stall
  // every larger upload for a second.
  auto t = impl_->Prepare(std::move(url), options, {"Content-Type: " + contentType, "Expect:"});
  if (t->easy != nullptr) {
    t->upload = std::move(body);
    static const char kEmpty = 0;
    // A null pointer would make curl ask a read callback for the body, and an empty vector's
    // data() may be null; a dummy byte with size 0 posts an empty body.
    const char* data = t->upload.empty() ? &kEmpty : reinterpret_cast<const char*>(t->upload.data());
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->upload.size()));
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, data);
  }
  return impl_->Submit(std::move(t));
}

// Each co_yield hands the progress to the observer and waits one frame; a request already done
// yields nothing. A failed request does not throw here, so the caller has to look at the request
// itself.
engine::Task<void, float> WaitFor(HttpRequestPtr request) {
  // Ending the task early (its host went away) also ends the transfer.
  struct AbortUnlessDone {
    HttpRequest* r;
    ~AbortUnlessDone() {
      if (!r->IsDone()) r->Abort();
    }
  } guard{request.get()};
  while (!request->IsDone()) co_yield request->DownloadProgress();
}

}  // namespace platform::http
