#pragma once
// The start-up check: one notice to the promotion server when the app starts. Its
// reply changes nothing, so the game behaves the same with or without a network.

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class KVCheckManager {
public:
    static KVCheckManager* getInstance();

    // POST "/v1/api/checkCode" with the app's code and package id; returns at once.
    void onCheckHttp();
    // Ignores whatever arrives.
    void onResponseCallback_Check(engine::HttpClient* client, engine::HttpResponse* response);

private:
    KVCheckManager() = default;
};
