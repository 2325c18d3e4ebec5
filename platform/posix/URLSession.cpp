/*
 * Runs HTTPS requests through libcurl's multi interface, with one worker thread per session. A
 * data or download call fills a Transfer on the caller's thread and queues it in incoming_; the
 * worker moves it to active_, drives it and hands it to conclude once curl reports it done. The
 * mutex guards the queue and the stop flag, while active_ belongs to the worker until the
 * destructor has joined it. A data task gathers its body in memory, a download writes to a
 * temporary file.
 */
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "CurlTransfer.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

class CurlSession : public platform::URLSession {
 public:
  CurlSession(std::optional<fs::path> caBundle, TransferLimits limits,
              std::shared_ptr<TemporaryDirectory> temporary)
      : caBundle_(std::move(caBundle)), limits_(limits), temporary_(std::move(temporary)) {
    static std::once_flag once;
    // curl's global setup has to be complete before the other curl calls and runs once per
    // process; sessions built at the same moment wait here for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { work(); });
  }

  // Requests still in flight are dropped without their completions.
  ~CurlSession() override {
    {
      // Set under the mutex, so the worker cannot find the flag unset and then sleep through the
      // notification.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // The worker may be asleep on the condition variable or inside curl_multi_poll, so both get a
    // wake-up.
    submitted_.notify_one();
    curl_multi_wakeup(multi_);
    worker_.join();
    // After the join, active_ can be used without the lock. Each handle is taken off the multi
    // handle while its transfer still exists, so the map is cleared only afterwards and the multi
    // handle goes last.
    for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    curl_multi_cleanup(multi_);
  }

  void dataTask(const platform::URLRequest& request, platform::DataCompletion completion) override {
    auto transfer = prepared(request.url, limits_.dataBytes);
    for (const auto& [name, value] : request.headers)
      transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, appendToBody);
    transfer->finish = [completion = std::move(completion)](Transfer& done, auto response,
                                                            auto error) {
      completion(error ? std::nullopt : std::optional(std::move(done.body)), response, error);
    };
    submit(std::move(transfer));
  }

  void downloadTask(const std::string& url, platform::DownloadCompletion completion) override {
    auto transfer = prepared(url, limits_.downloadBytes);
    std::string name = (temporary_->path() / "download-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd >= 0) transfer->filePath = name;  // from here on removed with the transfer
    if (fd < 0 || !(transfer->file = fdopen(fd, "wb"))) {
      // errno is read first, since close and the removal of the file may overwrite it. A
      // descriptor that fdopen refused is still ours to close. The completion gets its error on a
      // thread of its own, not on the caller's.
      const platform::Error error = downloadNotStored(errno);
      if (fd >= 0) close(fd);
      transfer.reset();
      std::thread([completion, error] { completion(std::nullopt, std::nullopt, error); }).detach();
      return;
    }
    // No time limit of its own: only a stalled transfer (a minute without a byte) ends it.
    curl_easy_setopt(transfer->easy, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(transfer->easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, appendToFile);
    // The path is good only while the transfer lives, so a receiver has to move or open the file
    // before its completion returns.
    transfer->finish = [completion = std::move(completion)](Transfer& done, auto response,
                                                            auto error) {
      completion(error ? std::nullopt : std::optional(done.filePath), response, error);
    };
    submit(std::move(transfer));
  }

 private:
  std::unique_ptr<Transfer> prepared(const std::string& url, std::uint64_t limit) {
    auto transfer = std::make_unique<Transfer>();
    transfer->limit = limit;
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Plain HTTP, or any other scheme, could reach services on this machine or be altered.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    // A declared length over the limit ends the transfer at once; the callbacks bound the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (caBundle_) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle_->c_str());
    // curl keeps this pointer and the next as they are. They stay valid because handing the
    // unique_ptr from queue to map does not move the Transfer itself.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    return transfer;
  }

  void submit(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    // A wake-up sent while the worker is outside curl_multi_poll makes its next poll return at
    // once, so a new request does not wait out the 1000 ms.
    submitted_.notify_one();
    curl_multi_wakeup(multi_);
  }

  // The worker: starts what was submitted, drives every transfer, concludes finished ones.
  void work() {
    for (;;) {
      {
        // Idle, the worker sleeps until something is submitted: no wake-ups while nothing runs.
        std::unique_lock lock(mutex_);
        if (active_.empty())
          submitted_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
        if (stopping_) return;
        for (auto& transfer : incoming_) {
          curl_multi_add_handle(multi_, transfer->easy);
          // std::move is only a cast here, so transfer->easy can still be read as the key
          // whichever argument is evaluated first.
          active_.emplace(transfer->easy, std::move(transfer));
        }
        incoming_.clear();
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active_.find(message->easy_handle);
        // The message is curl's own and does not survive the removal of its handle, so the result
        // is copied first.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, found->first);
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active_.erase(found);
        // Runs without the mutex, so a completion may submit another request; the other transfers
        // stand still until it returns.
        conclude(*transfer, result);
      }
      if (!active_.empty()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  std::optional<fs::path> caBundle_;
  TransferLimits limits_;
  std::shared_ptr<TemporaryDirectory> temporary_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::condition_variable submitted_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  bool stopping_ = false;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // the worker's alone
  std::thread worker_;
};

}  // namespace

std::shared_ptr<platform::URLSession> makeURLSession(
    std::optional<std::filesystem::path> caBundle, TransferLimits limits,
    std::shared_ptr<TemporaryDirectory> temporary) {
  return std::make_shared<CurlSession>(std::move(caBundle), limits, std::move(temporary));
}

}  // namespace posix
