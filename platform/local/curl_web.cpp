/*
 * Fetches web addresses on one thread per request and reads other addresses as local files. Start
 * hands a Request to a new thread, where Perform runs curl and fills the Transfer's response.
 * DeliverFinished, queued again through Later while transfers remain, passes finished responses to
 * their callbacks. The two sides share the Transfer, whose `finished` flag hands the response
 * over.
 */
#include "platform/local/curl_web.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <atomic>
#include <thread>

#include "engine/storage/files.h"
#include "platform/local/later.h"
#include "platform/platform.h"

namespace Platform {

namespace {

constexpr size_t kMostBodyBytes = 1 << 20;

struct Request {
  std::string address;
  std::optional<std::string> postBody;
  long timeoutMs = 0;
};

// Answering less than was offered makes curl give up.
size_t AppendToBody(char* bytes, size_t, size_t count, void* destination) {
  auto& body = *static_cast<std::string*>(destination);
  if (body.size() + count > kMostBodyBytes) return 0;
  body.append(bytes, count);
  return count;
}

// The multi interface is used because only it can be woken when the game quits.
CURLcode Run(CURL* easy, std::stop_token stop) {
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
  // Runs on the thread that asks for the stop, which curl allows for a wakeup. Declared after
  // `multi`, so it is gone before the handle it uses.
  const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
  curl_multi_add_handle(multi.get(), easy);
  int running = 0;
  while (curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
    curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
  }
  int queued = 0;
  const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
  // No message means the loop ended before the transfer did, as on a stop.
  const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

WebResponse Perform(const Request& request, std::stop_token stop) {
  WebResponse response;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  curl_easy_setopt(easy.get(), CURLOPT_URL, request.address.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 5L);
  // Keeps a request that began encrypted from being redirected to plain http.
  if (request.address.starts_with("https"))
    curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);  // don't wait for a name lookup that hangs
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, AppendToBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &response.body);
  // curl keeps only the pointer, so the body must live until Run returns; `request` sees to that.
  if (request.postBody) curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, request.postBody->c_str());

  const CURLcode result = Run(easy.get(), stop);
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  if (result == CURLE_WRITE_ERROR) return {.error = "the answer is too large"};
  if (result != CURLE_OK) return {.error = curl_easy_strerror(result)};
  response.status = static_cast<int>(status);
  if (status >= 400) response.error = fmt::format("the server answered {}", status);
  return response;
}

WebResponse ReadLocal(const std::filesystem::path& path) {
  // Only a regular file has a size, and only a regular file is sure not to block.
  std::error_code error;
  // On failure file_size returns the largest possible value, so `error` must be looked at before
  // `fits`.
  const bool fits = std::filesystem::file_size(path, error) <= kMostBodyBytes;
  if (error) return {.error = error.message()};
  if (!fits) return {.error = "the file is too large"};
  std::optional<std::string> body = ReadFile(path);
  return body ? WebResponse{.body = std::move(*body)} : WebResponse{.error = "the file cannot be read"};
}

std::string Escaped(const std::string& text) {
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), Count(text)), curl_free);
  return escaped.get();
}

}  // namespace

struct CurlWeb::Transfer {
  Done done;
  WebResponse response;  // the thread's until `finished` is set
  std::atomic<bool> finished = false;
  // Last, so that it is destroyed first: its destructor asks for a stop and joins while the
  // members the thread writes still exist.
  std::jthread thread;
};

bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

CurlWeb::CurlWeb() = default;
// Defined here, where Transfer is complete. Unfinished transfers are stopped and joined, and their
// callbacks are not called.
CurlWeb::~CurlWeb() = default;

void CurlWeb::Get(const std::string& address, Done done) {
  if (IsWebAddress(address)) return Start(address, std::nullopt, std::move(done));
  Later([address, done] { done(ReadLocal(address)); });
}

void CurlWeb::PostForm(const std::string& address, const Form& fields, Done done) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // The fields a=1 and b="x y" give a=1&b=x%20y.
    body += fmt::format("{}{}={}", body.empty() ? "" : "&", Escaped(name), Escaped(value));
  }
  Start(address, std::move(body), std::move(done));
}

void CurlWeb::Start(const std::string& address, std::optional<std::string> postBody, Done done) {
  // The lower bound is one millisecond, since curl takes a timeout of 0 as none at all; 2.5
  // seconds become 2500.
  const float seconds = std::clamp(Platform::Get().settings.webTimeoutSeconds, 0.001f, 3600.0f);
  const Request request{address, std::move(postBody), std::lround(seconds * 1000)};

  // A delivery is already queued while there are transfers, so only the first one queues it; the
  // test must come before the insertion.
  if (transfers_.empty()) Later([this] { DeliverFinished(); });
  Transfer& transfer = *transfers_.emplace_back(std::make_unique<Transfer>());
  transfer.done = std::move(done);
  // The Transfer lives on the heap, so the reference holds when the vector grows; the request is
  // copied into the thread.
  transfer.thread = std::jthread([&transfer, request](std::stop_token stop) {
    transfer.response = Perform(request, stop);
    transfer.finished = true;
  });
}

void CurlWeb::DeliverFinished() {
  std::vector<std::unique_ptr<Transfer>> finished;
  for (auto& transfer : std::exchange(transfers_, {})) {
    (transfer->finished ? finished : transfers_).push_back(std::move(transfer));
  }
  // Queued before the callbacks run: one of them may call Start, which queues a delivery itself
  // only when `transfers_` is empty.
  if (!transfers_.empty()) Later([this] { DeliverFinished(); });
  for (const auto& transfer : finished) transfer->done(transfer->response);
}

}  // namespace Platform
