#pragma once
// The rate-us notice: one report to the promotion server for every tap on the home
// screen's rate-us button, after the platform's own rate-us action. Nothing is
// kept, queued or retried, and the reply changes nothing.

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class KVRateUsManager {
public:
    static KVRateUsManager* getInstance();

    // POST "/v1/api/commentClick" with the region code and the app's code; returns at once.
    void onClickRateUsHttp();
    // Ignores whatever arrives.
    void onResponseCallback_Click(engine::HttpClient* client, engine::HttpResponse* response);

private:
    KVRateUsManager() = default;
};
