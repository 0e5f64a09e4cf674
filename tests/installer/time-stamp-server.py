#!/usr/bin/python3
"""An RFC 3161 time-stamping authority on 127.0.0.1, for the signing test: each request posted
to it is answered by `openssl ts -reply` with the authority's key and certificate. It prints its
port once it listens, and serves until it is ended.

usage: time-stamp-server.py TSA.pem TSA.key CA.pem FOLDER
(FOLDER keeps the authority's configuration and its serial numbers.)"""

import http.server
import pathlib
import subprocess
import sys
import tempfile

certificate, key, authority, folder = sys.argv[1:5]
config = pathlib.Path(folder, "tsa.cnf")
serial = pathlib.Path(folder, "tsa.serial")
serial.write_text("01\n")
config.write_text(f"""[tsa]
default_tsa = euklid
[euklid]
serial = {serial}
signer_cert = {certificate}
signer_key = {key}
certs = {authority}
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
""")


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        with tempfile.NamedTemporaryFile(dir=folder) as query:
            query.write(self.rfile.read(int(self.headers["Content-Length"])))
            query.flush()
            reply = subprocess.run(
                ["openssl", "ts", "-reply", "-config", str(config), "-queryfile", query.name],
                capture_output=True)
        if reply.returncode != 0:
            sys.stderr.write(reply.stderr.decode(errors="replace"))
            self.send_error(500)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply.stdout)))
        self.end_headers()
        self.wfile.write(reply.stdout)

    def log_message(self, *_):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
print(server.server_address[1], flush=True)
server.serve_forever()
