#!/usr/bin/env python3
"""A release server for the update tests: HTTPS on 127.0.0.1 with the tests' own certificate.

Usage: release_server.py ROOT CERT KEY. Prints "port N" once it listens. Serves the files under ROOT and
records each request's path, Accept and User-Agent in ROOT/requests.log. Special paths:
  /status/N/...       answers status N with an empty body
  /silent/...         accepts the request and never answers
  /redirect/PATH      302 to https://127.0.0.1:PORT/PATH
  /redirect-http/PATH 302 to http://127.0.0.1:PORT/PATH
  /nolength/PATH      the file without a Content-Length header, ended by closing the connection
  /claims-huge/...    announces 600000000 bytes, sends a few and stops
Ends by itself after ten minutes.
"""
import http.server
import os
import ssl
import sys
import threading
import time

root, cert, key = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?")[0]
        with open(os.path.join(root, "requests.log"), "a") as log:
            log.write("%s\t%s\t%s\n" % (path, self.headers.get("Accept"), self.headers.get("User-Agent")))
        parts = path.lstrip("/").split("/", 1)
        rest = parts[1] if len(parts) > 1 else ""
        port = self.server.server_address[1]
        if parts[0] == "status":
            code = int(rest.split("/")[0])
            self.send_response(code)
            if code != 204:
                self.send_header("Content-Length", "0")
            self.end_headers()
        elif parts[0] == "silent":
            time.sleep(60)
        elif parts[0] in ("redirect", "redirect-http"):
            scheme = "https" if parts[0] == "redirect" else "http"
            self.send_response(302)
            self.send_header("Location", "%s://127.0.0.1:%d/%s" % (scheme, port, rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif parts[0] == "claims-huge":
            self.send_response(200)
            self.send_header("Content-Length", "600000000")
            self.end_headers()
            self.wfile.write(b"!" * 1024)
            self.close_connection = True
        elif parts[0] == "nolength":
            self.serve_file(rest, with_length=False)
        else:
            self.serve_file(path.lstrip("/"), with_length=True)

    def serve_file(self, relative, with_length):
        full = os.path.realpath(os.path.join(root, relative))
        if not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(full, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if with_length:
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        for start in range(0, len(data), 16384):
            self.wfile.write(data[start:start + 16384])


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(600, lambda: os._exit(0)).start()
print("port %d" % server.server_address[1], flush=True)
server.serve_forever()
