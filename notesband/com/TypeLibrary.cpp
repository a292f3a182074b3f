/*
 * Builds the dispatch tables that tie names and numeric ids to the virtual methods of the five
 * interfaces, and creates three of the dialog objects by class id. Each Table() fills a static
 * array from member pointers and wraps it in a static table under the interface's name. Entries
 * follow the order of the virtuals in the header, while the ids are written out by hand and need
 * not rise with them. A new operation therefore needs both its virtual there and its entry here.
 */
#include "notesband/com/TypeLibrary.h"

#include "notesband/com/ComCreate.h"

namespace jotband {

const DispTable& IJotnoteAdd::Table() {
    using I = IJotnoteAdd;
    // Both statics are built once, on the first call, and stay for the rest of the program, so the
    // returned reference does not dangle. The array must come first because the table is
    // constructed from it.
    static const DispEntry entries[] = {
        Method<&I::Capture>("Capture", 1),
    };
    static const DispTable table{"IJotnoteAdd", entries};
    return table;
}

const DispTable& IJotnoteAddDlg::Table() {
    using I = IJotnoteAddDlg;
    // A Get and a Put with the same name and id form one property: Title is 5 for both, and the
    // kind of access picks the method. A lone Put, such as MarkColor, gives a property that cannot
    // be read through this table. Ids 6, 13 and 14 are not used, and NewNote (21) stands after
    // ConfirmAddNote (22), so take an id from its entry, not from its position.
    static const DispEntry entries[] = {
        Method<&I::Show>("Show", 1),
        Get<&I::get_Success>("Success", 2),
        Get<&I::get_PasteFromClipboard>("PasteFromClipboard", 3),
        Put<&I::put_PasteFromClipboard>("PasteFromClipboard", 3),
        Get<&I::get_BaseURL>("BaseURL", 4),
        Put<&I::put_BaseURL>("BaseURL", 4),
        Get<&I::get_Title>("Title", 5),
        Put<&I::put_Title>("Title", 5),
        Get<&I::get_CharSet>("CharSet", 7),
        Put<&I::put_CharSet>("CharSet", 7),
        Get<&I::get_ShowMode>("ShowMode", 8),
        Put<&I::put_ShowMode>("ShowMode", 8),
        Get<&I::get_HTML>("HTML", 9),
        Put<&I::put_HTML>("HTML", 9),
        Get<&I::get_Folder>("Folder", 10),
        Put<&I::put_Folder>("Folder", 10),
        Get<&I::get_RefTitle>("RefTitle", 11),
        Put<&I::put_RefTitle>("RefTitle", 11),
        Get<&I::get_Comments>("Comments", 12),
        Put<&I::put_Comments>("Comments", 12),
        Get<&I::get_FolderAdded>("FolderAdded", 15),
        Put<&I::put_MarkColor>("MarkColor", 16),
        Put<&I::put_MarkBgColor>("MarkBgColor", 17),
        Put<&I::put_AutoEditOnAppend>("AutoEditOnAppend", 18),
        Put<&I::put_SaveImages>("SaveImages", 19),
        Put<&I::put_FolderToStore>("FolderToStore", 20),
        Get<&I::get_ConfirmAddNote>("ConfirmAddNote", 22),
        Put<&I::put_ConfirmAddNote>("ConfirmAddNote", 22),
        Put<&I::put_NewNote>("NewNote", 21),
        Get<&I::get_ForceConfirmOnNewSite>("ForceConfirmOnNewSite", 23),
        Put<&I::put_ForceConfirmOnNewSite>("ForceConfirmOnNewSite", 23),
        Get<&I::get_AddToLastNote>("AddToLastNote", 24),
        Put<&I::put_AddToLastNote>("AddToLastNote", 24),
        Get<&I::get_PrevFolder>("PrevFolder", 26),
        Put<&I::put_PrevFolder>("PrevFolder", 26),
        Get<&I::get_PrevTitle>("PrevTitle", 27),
        Put<&I::put_PrevTitle>("PrevTitle", 27),
        Get<&I::get_PrevBaseURL>("PrevBaseURL", 25),
        Put<&I::put_PrevBaseURL>("PrevBaseURL", 25),
        Get<&I::get_ForceNewNoteMode>("ForceNewNoteMode", 28),
        Put<&I::put_ForceNewNoteMode>("ForceNewNoteMode", 28),
        Get<&I::get_WasAdded>("WasAdded", 29),
    };
    static const DispTable table{"IJotnoteAddDlg", entries};
    return table;
}

const DispTable& IRarezuvoAddFolderDlg::Table() {
    using I = IRarezuvoAddFolderDlg;
    static const DispEntry entries[] = {
        Method<&I::Show>("Show", 1),
        Get<&I::get_Success>("Success", 2),
        Get<&I::get_Title>("Title", 3),
        Put<&I::put_Title>("Title", 3),
        Put<&I::put_NewFolder>("NewFolder", 4),
        Put<&I::put_FolderToStore>("FolderToStore", 5),
        Get<&I::get_AddFromCurrent>("AddFromCurrent", 6),
        Put<&I::put_AddFromCurrent>("AddFromCurrent", 6),
        Get<&I::get_DefFolder>("DefFolder", 7),
        Put<&I::put_DefFolder>("DefFolder", 7),
    };
    static const DispTable table{"IRarezuvoAddFolderDlg", entries};
    return table;
}

const DispTable& IRarezuvoReporter::Table() {
    using I = IRarezuvoReporter;
    // Title has id 3 but stands after Success with id 4, as put_Title is the last virtual. Sorting
    // the ids or renumbering them by position would change what a caller with a stored id reaches.
    static const DispEntry entries[] = {
        Put<&I::put_Folder>("Folder", 1),
        Method<&I::Show>("Show", 2),
        Get<&I::get_Success>("Success", 4),
        Put<&I::put_Title>("Title", 3),
    };
    static const DispTable table{"IRarezuvoReporter", entries};
    return table;
}

const DispTable& IRarezuvoPrefs::Table() {
    using I = IRarezuvoPrefs;
    static const DispEntry entries[] = {
        Method<&I::Show>("Show", 1),
        Get<&I::get_Success>("Success", 2),
        Method<&I::ShowAbout>("ShowAbout", 3),
    };
    static const DispTable table{"IRarezuvoPrefs", entries};
    return table;
}

// The template argument names the interface wanted and the constant names the class, so the two
// must be changed together.
ComPtr<IJotnoteAddDlg> CoJotnoteAddDlg::Create() { return CreateComObject<IJotnoteAddDlg>(CLASS_JotnoteAddDlg); }

ComPtr<IRarezuvoAddFolderDlg> CoRarezuvoAddFolderDlg::Create() {
    return CreateComObject<IRarezuvoAddFolderDlg>(CLASS_RarezuvoAddFolderDlg);
}

ComPtr<IRarezuvoPrefs> CoRarezuvoPrefs::Create() { return CreateComObject<IRarezuvoPrefs>(CLASS_RarezuvoPrefs); }

}  // namespace jotband
