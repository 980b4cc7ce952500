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
    """Serves one folder on 127.0.0.1 at a free port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = _QuietServer(("127.0.0.1", 0), handler)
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


class Browser:
    """One headless Chromium with its own profile (its own page storage), one page."""

    def __init__(self, language="en-US", profile=None, flags=()):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="watchpost-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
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
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, wait=True):
        """The value of a JavaScript expression in the page (a promise is awaited)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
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
