#pragma once
// A scene id of the scene switch. Other values (10 to 15 among them) are ids
// too: they build no screen, and the button layer still has rules for 11 to 14.

enum CURRENTSCENE : int {
    kSceneNone = 0,  // before the first switch
    kSceneLogo = 1,
    kSceneHome = 2,
    kSceneXuanZe = 3,  // hand-or-foot choice
    kSceneMap = 4,
    kSceneCare = 5,
    kSceneNailArt = 6,
    kSceneNailCare = 7,
    kSceneDaMo = 8,       // gem workshop
    kSceneJewellery = 9,  // rings or anklet
    kSceneShow = 16,      // showcase
    kSceneTrophy = 17,
};
