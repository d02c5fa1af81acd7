#pragma once
// The promotion identity that the promotion requests carry: the region code, the
// app's code and package id at the server (build settings) and the per-install
// id. The own house-ad feed of this class comes with the house-ad work.

#include <string>

class KVADManager {
public:
    static KVADManager* getInstance();

    // The region code: the device region looked up once per run in the server's
    // table ("zh-CN", "en-US", "fa_AF", "SG", ...); "other" for a region not in it,
    // also when the platform cannot tell. Fixed after the first call.
    std::string getCountry();

    // The per-install id: made on first need from the time of day in seconds and
    // three random digits 0 to 8, and stored at once (QuibLocalManager::writeLocal_KVAD).
    std::string getMac_Ip();
    // The stored id ("" when none was stored yet); only the save's loader calls it.
    void setMac_Ip(std::string macIp);

    const std::string& getAppCode() const { return appCode; }
    const std::string& getAppBag() const { return appBag; }

    // The build's settings: one capital letter and seven digits; reverse-domain id.
    static const char* const kAppCode;
    static const char* const kAppBag;

    // The region table on its own: what getCountry makes of a platform answer.
    static std::string regionCodeFor(const std::string& region);

    // Forgets the cached region and the id (tests start each run fresh).
    void resetToDefaults();

private:
    KVADManager();

    std::string country;
    std::string appCode;
    std::string macIp;
    std::string appBag;
};
