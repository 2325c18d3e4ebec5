#!/usr/bin/python3
"""A loopback HTTPS server for the posix tests.

Usage: https_server.py CERT KEY ROOT [PORT]
Prints the port it listens on as its first line, then serves until killed:
  /redirect/N/PATH      302 to /redirect/N-1/PATH, down to /PATH
  /goto/URL             302 to URL, taken as it is
  /gzip/PATH            the file ROOT/PATH gzip-compressed, with Content-Encoding: gzip
  /hang                 accepts and never answers
  /cut/PATH             the file ROOT/PATH announced whole, half of it sent, then the connection closed
  /PATH                 the file ROOT/PATH, with the status in ROOT/PATH.status (else 200);
                        404 when there is no such file
Each request is appended to ROOT/requests.log as a JSON line: path and headers in order.
"""
import gzip
import http.server
import json
import os
import ssl
import sys
import threading


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        if code not in (204, 304):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if code not in (204, 304):
            self.wfile.write(body)

    def file(self, path):
        full = os.path.normpath(os.path.join(self.server.root, path.lstrip("/")))
        if not full.startswith(self.server.root) or not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def do_GET(self):
        with open(os.path.join(self.server.root, "requests.log"), "a") as log:
            entry = {"path": self.path, "headers": list(self.headers.items())}
            log.write(json.dumps(entry) + "\n")
        parts = self.path.split("/")
        if self.path == "/hang":
            threading.Event().wait()
        if self.path.startswith("/goto/"):
            return self.reply(302, b"", [("Location", self.path[len("/goto/"):])])
        if len(parts) > 2 and parts[1] == "cut":
            body = self.file("/".join(parts[2:])) or b""
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if len(parts) > 2 and parts[1] == "gzip":
            body = self.file("/".join(parts[2:]))
            if body is None:
                return self.reply(404, b"{}")
            return self.reply(200, gzip.compress(body), [("Content-Encoding", "gzip")])
        if len(parts) > 3 and parts[1] == "redirect":
            left = int(parts[2]) - 1
            rest = "/".join(parts[3:])
            target = "/" + rest if left == 0 else "/redirect/%d/%s" % (left, rest)
            return self.reply(302, b"", [("Location", target)])
        body = self.file(self.path)
        if body is None:
            return self.reply(404, b"{}")
        status = self.file(self.path + ".status")
        self.reply(int(status) if status else 200, body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client may end a transfer early (a size limit): that is no fault of the server's.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


def main():
    cert, key, root = sys.argv[1:4]
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    server = Server(("127.0.0.1", port), Handler)
    server.root = os.path.realpath(root)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
