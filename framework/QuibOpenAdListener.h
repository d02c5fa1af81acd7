#pragma once
// The screen that waits for the platform's app-open ad (the logo screen): the
// platform gateway hands it the ad's reports while it is the current screen of
// the logo scene.

class QuibOpenAdListener {
public:
    virtual ~QuibOpenAdListener() = default;
    virtual void addOpenSuccess() = 0;
    virtual void addOpenFail() = 0;
    // The ad has ended: the screen moves on.
    virtual void addLogo() = 0;
    // Whether the screen has already moved on.
    virtual bool getLogoDone() const = 0;
};
