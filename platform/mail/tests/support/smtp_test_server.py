#!/usr/bin/python3
# A local SMTP server for the mail tests: 127.0.0.1 on a free port, STARTTLS
# with the given certificate (unless --no-starttls), AUTH PLAIN/LOGIN against
# one login, every message recorded to the output folder as N.eml and N.json
# (parsed back with the email package). Everything a client sends before TLS
# is appended to cleartext.log, and a line for every connection a client
# opens to connections.log. With --raw-only a message is kept as N.eml
# alone, not parsed back (the benches, where only the client's time counts). --hang-up-after N closes the connection once the
# Nth message is taken; --drop-at N drops it when the Nth message's text has
# arrived, with no answer and nothing recorded; --drop-at-mail N drops it
# when the Nth MAIL command arrives. Prints "PORT <n>" when ready; stops by itself
# after --lifetime seconds or when stdin closes.
import argparse, asyncio, base64, json, logging, os, ssl, sys
from email import policy
from email.parser import BytesParser
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--out", required=True)
ap.add_argument("--cert")
ap.add_argument("--key")
ap.add_argument("--no-starttls", action="store_true")
ap.add_argument("--user", default="")
ap.add_argument("--password", default="")
ap.add_argument("--lifetime", type=float, default=60)
ap.add_argument("--refuse-first", type=int, default=0)
ap.add_argument("--hang-up-after", type=int, default=0)
ap.add_argument("--drop-at", type=int, default=0)
ap.add_argument("--drop-at-mail", type=int, default=0)
ap.add_argument("--raw-only", action="store_true")
args = ap.parse_args()
os.makedirs(args.out, exist_ok=True)
# Refused handshakes are what some tests are about: no traceback for them.
logging.getLogger("mail.log").setLevel(logging.CRITICAL)


def describe(part):
    d = {"type": part.get_content_type()}
    if part.is_multipart():
        d["parts"] = [describe(p) for p in part.iter_parts()]
        return d
    if part.get("Content-ID"):
        d["contentId"] = part["Content-ID"]
    if part.get_filename():
        d["filename"] = part.get_filename()
    if part.get_content_disposition():
        d["disposition"] = part.get_content_disposition()
    payload = part.get_payload(decode=True) or b""
    d["data"] = base64.b64encode(payload).decode()
    return d


class Recorder:
    count = 0
    refused = 0
    arrived = 0
    mails = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        Recorder.mails += 1
        if Recorder.mails == args.drop_at_mail:
            server.transport.abort()
            return "421 4.3.0 Dropped by the test server"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Recorder.arrived += 1
        if Recorder.arrived == args.drop_at:
            server.transport.abort()
            return "421 4.3.0 Dropped by the test server"
        if Recorder.refused < args.refuse_first:
            Recorder.refused += 1
            return "554 5.6.0 Message refused by the test server"
        Recorder.count += 1
        n = Recorder.count
        with open(os.path.join(args.out, f"{n}.eml"), "wb") as f:
            f.write(envelope.original_content or envelope.content)
        if args.raw_only:
            return "250 OK"
        msg = BytesParser(policy=policy.default).parsebytes(envelope.content)
        text = msg.get_body(preferencelist=("plain",))
        html = msg.get_body(preferencelist=("html",))
        record = {
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "login": session.auth_data.decode() if session.authenticated else "",
            "from": str(msg["From"]), "to": str(msg["To"] or ""), "cc": str(msg["Cc"] or ""),
            "bcc": str(msg["Bcc"] or ""),
            "subject": str(msg["Subject"]), "date": str(msg["Date"] or ""),
            "messageId": str(msg["Message-ID"] or ""),
            "text": text.get_content() if text else None,
            "html": html.get_content() if html else None,
            "structure": describe(msg),
            "defects": len(msg.defects),
        }
        with open(os.path.join(args.out, f"{n}.json"), "w") as f:
            json.dump(record, f)
        if n == args.hang_up_after:
            asyncio.get_running_loop().call_soon(server.transport.close)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user \
            and auth_data.password.decode() == args.password:
        return AuthResult(success=True, auth_data=auth_data.login)
    return AuthResult(success=False, handled=False)


class RecordingSMTP(SMTP):
    async def smtp_DATA(self, arg):
        if not args.raw_only:
            return await super().smtp_DATA(arg)
        # A bench's sink: the text taken in blocks up to the lone dot rather
        # than line by line, which would cost more than the client's work.
        if await self.check_helo_needed() or await self.check_auth_needed("DATA"):
            return
        if not self.envelope.rcpt_tos:
            return await self.push("503 Error: need RCPT command")
        if arg:
            return await self.push("501 Syntax: DATA")
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        text = bytearray(b"\r\n")
        while not text.endswith(b"\r\n.\r\n"):
            block = await self._reader.read(1 << 20)
            if not block:
                return
            text += block
        content = bytes(text[:-3]).replace(b"\r\n..", b"\r\n.")[2:]
        self.envelope.content = self.envelope.original_content = content
        status = await self._call_handler_hook("DATA")
        self._set_post_data_state()
        await self.push(status)

    def data_received(self, data):
        if self._tls_protocol is None:
            with open(os.path.join(args.out, "cleartext.log"), "ab") as f:
                f.write(data)
        super().data_received(data)


def factory():
    with open(os.path.join(args.out, "connections.log"), "a") as f:
        f.write("connection\n")
    tls = None
    if not args.no_starttls:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)
    return RecordingSMTP(Recorder(), tls_context=tls, require_starttls=tls is not None,
                         authenticator=authenticate, auth_require_tls=tls is not None,
                         hostname="localhost", timeout=30)


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    stdin_closed = loop.create_future()

    def on_stdin():
        if not sys.stdin.buffer.read1(1024):
            loop.remove_reader(sys.stdin.fileno())
            if not stdin_closed.done():
                stdin_closed.set_result(None)

    loop.add_reader(sys.stdin.fileno(), on_stdin)
    try:
        await asyncio.wait_for(stdin_closed, args.lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()


asyncio.run(main())
