#pragma once
// The photo of the screen and its hand-over to the platform side.
//
// printScreen() draws the background, main and UI layers (in that order; neither
// the menu nor the effect layer) into one window-sized render texture, kept for the
// run and drawn again for every shot (made anew when the window size has changed).
// While no photo screen shows it and no write needs it, it holds no pixels.
//
// The platform owns the gallery and the sharing: the game asks "getSDPictures" for
// the file to write, writes it, and only once the write is confirmed calls
// "savePrintScreen" (save, mode 1) or "sendEmailPrintScreen" (share 2, e-mail 3),
// 0.3 s later, on the running scene. A shot is written once: later presses reuse
// the file. A refused path or a failed write makes no platform call and leaves the
// shot unsaved, so the next press tries again.
//
// A path is taken only when it is absolute, holds no NUL and no ".." segment, ends
// in ".png" or ".jpg" (any case), names no folder and its folder exists. The file
// goes to a temporary file beside it and is renamed over the target; nothing else
// is created or written.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RenderTexture.h"

class QuibPrintScreenManager {
public:
    static QuibPrintScreenManager* getInstance();
    // Ends the run's manager and its picture (the next getInstance starts afresh).
    static void destroyInstance();

    // A new shot into the kept render texture (null when there is no window or no
    // texture could be made). The shot is not saved yet.
    engine::RenderTexture* printScreen();
    void savePrintScreen();   // mode 1
    void sharePrintScreen();  // mode 2
    void sendEmailPrintScreen();  // mode 3
    // Writes the shot unless it was written, then hands it over (see above).
    void beginSavePrintScreen();
    // The platform call of the current mode: 1 save, 2 and 3 send, others nothing.
    void savePrintScreening();

    engine::RenderTexture* getPicture() const { return picture.get(); }
    bool getSaved() const { return saved; }
    int getSaveMode() const { return saveMode; }
    // A write is queued and has not reported yet.
    bool isWriting() const { return writing; }
    // A photo screen went: unless another one shows the picture, its pixels go now,
    // or once the write under way is done.
    void pictureHidden();

    // Whether a path from the platform may be written (the rules above).
    static bool isWritablePicturePath(const std::string& path);

    static constexpr float kHandOverDelaySeconds = 0.3f;

private:
    QuibPrintScreenManager() = default;
    ~QuibPrintScreenManager() = default;

    void onWritten(int shot, bool written);
    void addHandOver(int mode);

    engine::RefPtr<engine::RenderTexture> picture;
    bool saved = false;
    int saveMode = 0;
    // Every shot has its number, so a write that reports after a newer shot was
    // taken does not mark that one saved.
    int shotNumber = 0;
    bool writing = false;
    bool releaseWhenWritten = false;
    // The modes pressed while the write was under way; handed over once it is done.
    std::vector<int> waitingModes;
};
