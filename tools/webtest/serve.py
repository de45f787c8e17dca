#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1: serve.py SITE [PORT]

Where a file has a gzip copy beside it (game.wasm.gz), a browser that accepts gzip gets the copy with
Content-Encoding: gzip and the original's type, as a web server set up for precompressed files does.
"""
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(gz):
            return super().send_head()
        f = open(gz, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f


def make_server(site, port=0):
    handler = functools.partial(PageHandler, directory=site)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    site, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8023
    server = make_server(site, port)
    print(f"web: serving {os.path.abspath(site)} at http://127.0.0.1:{server.server_address[1]}/index.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
