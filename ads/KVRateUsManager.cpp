/*
 * Turns each call into one POST with the report fields of KVADManager and drops the reply in an
 * empty handler; the callback can hold this because the instance is never deleted.
 */
#include "ads/KVRateUsManager.h"

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"

KVRateUsManager* KVRateUsManager::getInstance() {
    static KVRateUsManager* instance = new KVRateUsManager();
    return instance;
}

void KVRateUsManager::onClickRateUsHttp() {
    KVHttpForm::sendPost("/v1/api/commentClick", KVADManager::getInstance()->getReportFields(), "http_ClickRateUs",
                         [this](engine::HttpClient* client, engine::HttpResponse* response) {
                             onResponseCallback_Click(client, response);
                         });
}

void KVRateUsManager::onResponseCallback_Click(engine::HttpClient*, engine::HttpResponse*) {}
