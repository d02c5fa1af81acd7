#include "ads/KVRateUsManager.h"

#include <string>

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"

KVRateUsManager* KVRateUsManager::getInstance() {
    static KVRateUsManager* instance = new KVRateUsManager();
    return instance;
}

void KVRateUsManager::onClickRateUsHttp() {
    KVADManager* identity = KVADManager::getInstance();
    const std::string body = "country=" + identity->getCountry() + "&app_code=" + identity->getAppCode();
    KVHttpForm::sendPost("/v1/api/commentClick", body, "http_ClickRateUs",
                         [this](engine::HttpClient* client, engine::HttpResponse* response) {
                             onResponseCallback_Click(client, response);
                         });
}

void KVRateUsManager::onResponseCallback_Click(engine::HttpClient*, engine::HttpResponse*) {}
