/*
 * Sends one form request that names the build and hands the reply to an empty handler, so neither
 * success nor failure changes state here.
 */
#include "ads/KVCheckManager.h"

#include "ads/KVADManager.h"
#include "ads/KVHttpForm.h"

KVCheckManager* KVCheckManager::getInstance() {
    // Nothing here deletes the instance, so the pointer captured by the reply handler outlasts a
    // late reply.
    static KVCheckManager* instance = new KVCheckManager();
    return instance;
}

void KVCheckManager::onCheckHttp() {
    KVADManager* identity = KVADManager::getInstance();
    // No region and no id: the check is about the build only.
    KVHttpForm::sendPost("/v1/api/checkCode", {{"app_code", identity->getAppCode()}, {"app_bag", identity->getAppBag()}},
                         "http_Check",
                         [this](engine::HttpClient* client, engine::HttpResponse* response) {
                             onResponseCallback_Check(client, response);
                         });
}

void KVCheckManager::onResponseCallback_Check(engine::HttpClient*, engine::HttpResponse*) {}
