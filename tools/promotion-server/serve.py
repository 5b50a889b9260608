#!/usr/bin/env python3
"""A local promotion server, for trying the cross-promotion banner by hand.

Answers the game's three requests (status, link, picture) on 127.0.0.1, on the port that
content/settings/services.json names (promotion.server), and logs each one. By default it promotes
another game's store page (application.storeWebsite there):

  tools/promotion-server/serve.py                       # promotes the farm game below
  tools/promotion-server/serve.py --status True         # the promotion stays off
  tools/promotion-server/serve.py --link market://details?id=com.playtown.game   # this game: off

The picture is promoted_game.svg beside this file, turned into PNG with rsvg-convert (Debian's
librsvg2-bin), or any PNG or JPEG given with --picture.
"""
import argparse
import http.server
import json
import pathlib
import subprocess
import sys
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
SERVICES = json.loads((HERE.parent.parent / "content/settings/services.json").read_text())
PATHS = {
    "/lumo-ads/api/getAdStatus?id=2": "status",
    "/lumo-ads/api/getAdPs?id=2": "link",
    "/lumo-ads/api/getAdImg?id=2": "picture",
}


def picture_bytes(path):
    if path:
        return pathlib.Path(path).read_bytes()
    svg = HERE / "promoted_game.svg"
    try:
        return subprocess.run(["rsvg-convert", "--format=png", str(svg)], check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"serve.py: cannot turn {svg} into PNG ({error}); give --picture FILE.png")


def main():
    parser = argparse.ArgumentParser(description="Serve the promotion answers the game asks for.")
    server_address = urllib.parse.urlsplit(SERVICES["promotion"]["server"])
    store = SERVICES["application"].get("storeWebsite", "https://store.invalid")
    parser.add_argument("--port", type=int, default=server_address.port or 80)
    parser.add_argument("--status", default="true", help='the on/off answer; only "true" switches it on')
    parser.add_argument("--link", default=store + "/store/apps/details?id=com.example.farm")
    parser.add_argument("--picture", help="a PNG or JPEG file to serve instead of the farm picture")
    options = parser.parse_args()
    answers = {
        "status": ("text/plain", options.status.encode()),
        "link": ("text/plain", options.link.encode()),
        "picture": ("image/png", picture_bytes(options.picture)),
    }

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            kind = PATHS.get(self.path)
            if kind is None:
                self.send_error(404)
                return
            content_type, body = answers[kind]
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    print(f"promotion server on http://127.0.0.1:{options.port} (Ctrl-C ends it)")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
