/*
 * Runs an HTTP server on the loopback address so that remote configuration code can be tested
 * against real responses, good, slow, failing and malformed. The constructor registers every
 * route, binds a free port and serves from its own thread; tests build addresses with Url and
 * steer the flaky route through public atomics. Handlers run on server threads, so whatever they
 * share with the test is atomic. Destruction releases the deliberately slow handlers before it
 * stops the server and joins the thread.
 */
#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// A real HTTP server on 127.0.0.1 serving configuration documents good and bad, for the test's life.
class ConfigServer {
public:
    // InterstitialInterval is a number sent as text, so a reader has to convert "90.5" as well as
    // accept plain JSON numbers.
    static constexpr const char* GoodDocument =
        R"({"FIRName": "pricing", "FIRVariant": "b", "MoneyBagTruckCount": 20, "InterstitialInterval": "90.5",
            "IsRewardedUpgradesAvailable": false, "IntRuleThreshold": 7})";

    ConfigServer() {
        _server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(GoodDocument, "application/json");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 300 times 10 ms, about 3 s, and checks the release flag in between so
            // that teardown is not held up.
            for (int i = 0; i < 300 && !_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(GoodDocument, "application/json");
        });
        // Sends its document one byte every 50 ms: each read is quick, the whole answer takes long.
        _server.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            // The document is 615 bytes long, so at 50 ms a byte it takes about 31 s. A timeout on
            // single reads would not catch that; a limit on the whole request would.
            const std::string document = "{\"FIRName\": \"" + std::string(600, 'x') + "\"}";
            // The provider runs after this handler has returned, so it captures the document by
            // value.
            res.set_chunked_content_provider("application/json",
                                             [this, document](size_t offset, httplib::DataSink& sink) {
                                                 if (_release || offset >= document.size()) {
                                                     sink.done();
                                                     // True ends a complete answer normally; false, on
                                                     // release, aborts the transfer.
                                                     return !_release.load();
                                                 }
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                                 return sink.write(document.data() + offset, 1);
                                             });
        });
        // The good document, or status 500 while `failing` is set: one address that breaks and mends.
        _server.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the failure check, so refused requests are included.
            ++flakyRequests;
            if (failing) {
                res.status = 500;
                return;
            }
            res.set_content(GoodDocument, "application/json");
        });
        // The good document for the designer's name and password only (HTTP basic authentication).
        _server.Get("/private", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != "Basic ZGVzaWduZXI6czNjcmV0") { // designer:s3cret
                res.status = 401;
                return;
            }
            res.set_content(GoodDocument, "application/json");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The body is valid JSON, so the status is what marks this answer as a failure.
        _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"error": "internal"})", "application/json");
        });
        // Arrives with status 200, so the trouble shows in the content alone.
        _server.Get("/not-json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        _server.Get("/wrong-types", [](const httplib::Request&, httplib::Response& res) {
            // 99999999999 is beyond a 32-bit integer, whose maximum is 2147483647, and 1e400 is
            // beyond a double, so these fail by range, unlike "abc".
            res.set_content(R"({"MoneyBagTruckCount": "abc", "IntRuleThreshold": "99999999999",
                                "InterstitialInterval": "1e400", "IsRewardedUpgradesAvailable": "maybe",
                                "FTUEConfigOverride": "../../../etc/passwd'; DROP TABLE prefs; --"})",
                            "application/json");
        });
        _server.Get("/huge-value", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"FTUEConfigOverride\": \"" + std::string(200 * 1024, 'x') + "\"}",
                            "application/json");
        });
        _server.Get("/huge-body", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"FIRName\": \"" + std::string(4 * 1024 * 1024, 'x') + "\"}",
                            "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server stops, hence the separate thread.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Holds the constructor back until requests can be served, so tests need no wait of their
        // own.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        // Has to come first: a handler still sleeping would delay the join below.
        _release = true;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        // The path must bring its own leading slash.
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    std::atomic<bool> failing{false};
    std::atomic<int> flakyRequests{0};

private:
    httplib::Server _server;
    int _port = 0;
    std::atomic<bool> _release{false};
    std::thread _thread;
};

} // namespace testing_support
