#include "ads/ADFeedManager.h"

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"
#include "ads/KVJsonReader.h"
#include "engine/HttpResponse.h"

void ADFeedManager::onLoadADHttp() {
    if (!loadIdle || !downloadIdle) return;
    dropAdvert();
    loadIdle = false;
    downloadIdle = false;
    KVADManager* identity = KVADManager::getInstance();
    std::string body = "country=" + identity->getCountry();
    body += "&app_code=" + identity->getAppCode();
    body += "&mac_ip=" + identity->getMac_Ip();
    body += getBodySuffix();
    int generation = generation_;
    KVHttpForm::sendPost(getPath(), body, kLoadTag,
                         [this, generation](engine::HttpClient* client, engine::HttpResponse* response) {
                             if (generation == generation_) onResponseCallback_Load(client, response);
                         });
}

void ADFeedManager::onResponseCallback_Load(engine::HttpClient*, engine::HttpResponse* response) {
    loadIdle = true;
    downloadIdle = true;
    dropAdvert();
    if (!KVHttpForm::isUsable(response)) return;
    KVJsonReader reader(response->getBody());
    if (!reader.hasData()) return;
    readAdvert(reader.getData());
}

void ADFeedManager::resetToDefaults() {
    ++generation_;
    loadIdle = true;
    downloadIdle = true;
    dropAdvert();
}
