#pragma once
// The rotating more-apps button of the button layer, as the layer drives it: it
// follows the scene and the language. The ads floor makes it (QuibHouseAds).

class QuibAppButton {
public:
    virtual ~QuibAppButton() = default;
    // Shown or hidden for the scene now current.
    virtual void changeScene() = 0;
    // Its Chinese or other picture, from the country of the app list.
    virtual void changeLanguage() = 0;
};
