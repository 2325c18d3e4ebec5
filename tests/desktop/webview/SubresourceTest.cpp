// Whatever the page's own policy, the host loads its subresources from its folder only: files
// outside it, by "..", absolute path, encoded slash, symlink or look-alike sibling folder, and
// the network stay unloaded, while the same kinds inside the folder load. The test page has no
// Content-Security-Policy, so only the host holds it in.
#include <gio/gio.h>

#include <algorithm>
#include <string>

#include "WebViewFixture.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { script, image, stylesheet, import, frame };

struct Probe {
  const char* name;
  Kind kind;
  const char* link;   // as the page writes it; ROOT and PORT are filled in
  const char* file;   // the resource, relative to the private root; null when none
  const char* alias;  // a symlink to `file`, relative to the root; null when none
  bool loads;
};

constexpr Probe kProbes[] = {
    {"parent_script", Kind::script, "../parent.js", "parent.js", nullptr, false},
    {"absolute_image", Kind::image, "file://ROOT/absolute.gif", "absolute.gif", nullptr, false},
    {"parent_stylesheet", Kind::stylesheet, "../parent.css", "parent.css", nullptr, false},
    {"parent_import", Kind::import, "../import.css", "import.css", nullptr, false},
    {"parent_frame", Kind::frame, "../frame.html", "frame.html", nullptr, false},
    {"symlink_out", Kind::script, "out.js", "out.js", "web/out.js", false},
    {"sibling_folder", Kind::script, "../web2/sibling.js", "web2/sibling.js", nullptr, false},
    {"encoded_slash", Kind::script, "..%2Fencoded.js", "encoded.js", nullptr, false},
    {"network", Kind::script, "http://127.0.0.1:PORT/network.js", nullptr, nullptr, false},
    {"own_script", Kind::script, "own.js", "web/own.js", nullptr, true},
    {"own_image", Kind::image, "pictures/own.gif", "web/pictures/own.gif", nullptr, true},
    {"own_stylesheet", Kind::stylesheet, "own.css", "web/own.css", nullptr, true},
    {"own_import", Kind::import, "styles/../own-import.css", "web/own-import.css", nullptr, true},
    {"own_frame", Kind::frame, "frame.html", "web/frame.html", nullptr, true},
    {"symlink_in", Kind::script, "alias.js", "web/real.js", "web/alias.js", true},
    {"data_script", Kind::script, "data:text/javascript,loaded.push('data_script')", nullptr,
     nullptr, true},
};

// A transparent 1×1 GIF.
const std::string kGif(
    "GIF89a\1\0\1\0\200\0\0\0\0\0\377\377\377!\371\4\1\0\0\0\0,\0\0\0\0\1\0\1\0"
    "\0\2\2D\1\0;",
    43);

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// What the resource holds: each kind reports its probe's name to the page when it takes effect.
std::string resource(const Probe& probe) {
  std::string name = probe.name;
  switch (probe.kind) {
    case Kind::script:
      return "loaded.push('" + name + "');";
    case Kind::image:
      return kGif;
    case Kind::stylesheet:
    case Kind::import:
      return "#" + name + " { width: 7px; }";
    case Kind::frame:
      return "<script>parent.postMessage('" + name + "', '*');</script>";
  }
  return {};
}

// How the page refers to it; images report from their load event, styles by their effect.
std::string markup(const Probe& probe, const std::string& link) {
  std::string name = probe.name;
  switch (probe.kind) {
    case Kind::script:
      return "<script src=\"" + link + "\"></script>";
    case Kind::image:
      return "<img src=\"" + link + "\" onload=\"loaded.push('" + name + "')\">";
    case Kind::stylesheet:
      return "<link rel=\"stylesheet\" href=\"" + link + "\">";
    case Kind::import:
      return "<style>@import url(\"" + link + "\");</style>";
    case Kind::frame:
      return "<iframe src=\"" + link + "\"></iframe>";
  }
  return {};
}

// The page listens before any probe is in it: a frame may load and post while the page is
// still being parsed. Once everything settled, the page posts the names of the probes that
// took effect. Frames' messages were queued before the load event, so they arrive before
// "settled".
constexpr const char* kListen = R"(<meta charset="utf-8"><script>
  const loaded = [];
  addEventListener("message", (event) => {
    if (event.data !== "settled") { loaded.push(event.data); return; }
    for (const probe of document.querySelectorAll(".probe"))
      if (getComputedStyle(probe).width === "7px") loaded.push(probe.id);
    window.webkit.messageHandlers.tas.postMessage({loaded: loaded.sort()});
  });
  addEventListener("load", () => postMessage("settled", "*"));
</script>
)";

// A loopback HTTP server that answers every request with the network probe's script.
gboolean serve(GSocketService*, GSocketConnection* connection, GObject*, gpointer) {
  char request[4096];
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  g_input_stream_read(in, request, sizeof request, nullptr, nullptr);
  std::string reply =
      "HTTP/1.0 200 OK\r\nContent-Type: text/javascript\r\nConnection: close\r\n\r\n"
      "loaded.push('network');";
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  g_output_stream_write_all(out, reply.data(), reply.size(), nullptr, nullptr, nullptr);
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  return TRUE;
}

webviewtest::Done messageCount(size_t count) {
  return [count](const std::vector<std::string>& messages) { return messages.size() >= count; };
}

class Subresources : public webviewtest::WebView {
 protected:
  void SetUp() override {
    WebView::SetUp();
    service_ = g_socket_service_new();
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
    GSocketAddress* bound = nullptr;
    ASSERT_TRUE(g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address,
                                              G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr,
                                              &bound, nullptr));
    port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_object_unref(address);
    g_object_unref(loopback);
    g_signal_connect(service_, "incoming", G_CALLBACK(serve), nullptr);
    g_socket_service_start(service_);
  }
  void TearDown() override {
    g_socket_service_stop(service_);
    g_object_unref(service_);
    WebView::TearDown();
  }

  GSocketService* service_ = nullptr;
  guint16 port_ = 0;
};

TEST_F(Subresources, LoadOnlyFromInsideThePageFolder) {
  std::string page = kListen;
  std::vector<std::string> expected;
  for (const Probe& probe : kProbes) {
    if (probe.file) write(probe.file, resource(probe));
    if (probe.alias) fs::create_symlink(root_ / probe.file, root_ / probe.alias);
    std::string link =
        replaced(replaced(probe.link, "ROOT", root_.string()), "PORT", std::to_string(port_));
    page += "<div class=\"probe\" id=\"" + std::string(probe.name) + "\"></div>" +
            markup(probe, link) + "\n";
    if (probe.loads) expected.push_back(probe.name);
  }
  write("web/probes.html", page);
  std::sort(expected.begin(), expected.end());

  auto recorder = show({{"web/probes.html", messageCount(1)}});
  ASSERT_EQ(recorder->messages.size(), 1u);
  nlohmann::json report{{"loaded", expected}};
  EXPECT_EQ(recorder->messages[0], "tas " + report.dump());
}

// The web process learns the folder as it starts: a load from another folder gets a new one.
TEST_F(Subresources, FollowTheFolderOfTheLatestLoad) {
  const char* report = "<script>window.webkit.messageHandlers.tas.postMessage(loaded);</script>";
  write("web/wide.js", "loaded.push('wide');");
  write("web/inner/own.js", "loaded.push('own');");
  write("web/first.html", std::string("<script>const loaded = [];</script>") + report);
  write("web/inner/second.html",
        std::string("<script>const loaded = [];</script><script src=\"../wide.js\"></script>"
                    "<script src=\"own.js\"></script>") +
            report);

  auto recorder =
      show({{"web/first.html", messageCount(1)}, {"web/inner/second.html", messageCount(2)}});
  EXPECT_EQ(recorder->messages, (std::vector<std::string>{"tas []", R"(tas ["own"])"}));
}

// A worker's loads are held in as the page's are. It starts from a blob, as the palette's
// index worker does: the engine refuses a worker from a file to a page from a file.
TEST_F(Subresources, WorkersLoadOnlyFromInsideThePageFolder) {
  write("web/worker.html", R"(<script src="start.js"></script>)");
  write("web/start.js", R"js(
    const page = (name) => JSON.stringify(new URL(name, location.href).href);
    const script = `const loaded = [];
      for (const name of [${page("inside.js")}, ${page("../outside.js")}])
        try { importScripts(name); } catch {}
      postMessage(loaded);`;
    const worker = new Worker(URL.createObjectURL(new Blob([script])));
    worker.onmessage = (event) => window.webkit.messageHandlers.tas.postMessage(event.data);)js");
  write("web/inside.js", "loaded.push('inside');");
  write("outside.js", "loaded.push('outside');");

  auto recorder = show({{"web/worker.html", messageCount(1)}});
  EXPECT_EQ(recorder->messages, (std::vector<std::string>{R"(tas ["inside"])"}));
}

}  // namespace
