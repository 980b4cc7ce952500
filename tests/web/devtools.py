"""A headless Chromium driven through its DevTools protocol on 127.0.0.1, and a
quiet local web server for the page. Only Debian's python3-websocket is needed."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class PageServer:
    """Serves one folder on 127.0.0.1 at a free port, in a thread; besides its files, the
    `pages` given (path: html). A path put into `faults` is answered 404 ("missing") or
    sent a third of and then nothing more until the fault is taken away ("stalled")."""

    def __init__(self, folder, pages=None):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = _QuietServer(("127.0.0.1", 0), handler)
        self.faults = self.httpd.faults = {}
        self.pages = self.httpd.pages = dict(pages or {})
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a browser closed while fetching


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?")[0]
        fault = self.server.faults.get(path)
        if path in self.server.pages:
            self.send_whole(self.server.pages[path].encode(), "text/html")
        elif fault == "missing":
            self.send_error(404)
        elif fault == "stalled":
            self.send_a_third(path)
        else:
            super().do_GET()

    def send_whole(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_a_third(self, path):
        with open(self.translate_path(path), "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:len(body) // 3])
        self.wfile.flush()
        while self.server.faults.get(path) == "stalled":
            time.sleep(0.1)
        self.close_connection = True


# Chromium will not start as root with its sandbox; a player's own account keeps it.
SANDBOX_OFF_AS_ROOT = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []


class Browser:
    """One headless Chromium with its own profile (its own page storage), one page."""

    def __init__(self, language="en-US", profile=None, flags=()):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="watchpost-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", *SANDBOX_OFF_AS_ROOT, "--no-first-run", "--no-default-browser-check",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "--lang=" + language, "--window-size=1280,800",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
             *flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port))
        self.language = language
        self.next_id = 0
        self.paused = []
        self.attach(next(t for t in targets if t["type"] == "page"))

    def attach(self, target):
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True, timeout=60)
        self.events = []
        language = self.language
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        # The page's idea of the browser's language (navigator.language) and its Intl.
        agent = self.send("Browser.getVersion")["userAgent"]
        self.send("Network.setUserAgentOverride", userAgent=agent, acceptLanguage=language)
        self.send("Emulation.setLocaleOverride", locale=language)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                self.fail_paused()
                return message.get("result", {})
            if message.get("method") == "Fetch.requestPaused":
                self.paused.append(message["params"]["requestId"])
            if "method" in message:
                self.events.append(message)

    def block(self, *patterns):
        """Requests whose address matches one of `patterns` fail as a content blocker fails
        them, until unblock()."""
        self.send("Fetch.enable", patterns=[{"urlPattern": p} for p in patterns])

    def unblock(self):
        self.send("Fetch.disable")
        self.paused = []

    def fail_paused(self):
        while self.paused:
            try:
                self.send("Fetch.failRequest", requestId=self.paused.pop(), errorReason="BlockedByClient")
            except RuntimeError:
                pass  # the page gave the request up first

    def evaluate(self, expression, wait=True, context=None):
        """The value of a JavaScript expression in the page, or in the execution context
        `context` (a frame's), a promise awaited."""
        where = {"contextId": context} if context else {}
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait, **where)
        if "exceptionDetails" in result:
            raise RuntimeError("in the page: %s" % result["exceptionDetails"].get("exception", {}).get(
                "description", result["exceptionDetails"]))
        return result["result"].get("value")

    def pump(self, seconds):
        """Lets the page run for `seconds` of its own timers, collecting its events."""
        try:
            self.evaluate("new Promise(r => setTimeout(r, %d))" % int(seconds * 1000))
        except RuntimeError:
            # Between two documents (a reload) there is no page to wait in.
            time.sleep(seconds)

    def console(self, kind=None, since=0):
        """The page's console lines so far (from event `since` on): (type, text)."""
        lines = []
        for e in self.events[since:]:
            if e["method"] == "Runtime.consoleAPICalled":
                p = e["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
                lines.append((p["type"], text))
            elif e["method"] == "Log.entryAdded":
                lines.append((e["params"]["entry"]["level"], e["params"]["entry"]["text"]))
        return [line for line in lines if kind is None or line[0] == kind]

    def frame_context(self, origin):
        """The newest execution context of a frame of `origin` ("http://host:port"), or None."""
        made = [e["params"]["context"] for e in self.events if e["method"] == "Runtime.executionContextCreated"]
        ids = [c["id"] for c in made if c["origin"] == origin and c.get("auxData", {}).get("isDefault")]
        return ids[-1] if ids else None

    def exceptions(self):
        return [e["params"]["exceptionDetails"] for e in self.events if e["method"] == "Runtime.exceptionThrown"]

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def key(self, key, code, key_code, hold=0.05):
        """A key pressed, held for `hold` seconds in the page's own time, and let go."""
        common = {"key": key, "code": code, "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        self.send("Input.dispatchKeyEvent", type="keyDown", text=key if len(key) == 1 else "", **common)
        self.pump(hold)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        """A left click at page pixel (x, y)."""
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none")
        self.pump(0.05)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            self.pump(0.05)
