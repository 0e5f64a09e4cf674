#pragma once

class QString;

// The program's windows as HTML elements under Qt's canvas, which the browser's accessibility tree
// holds and screen readers read: each control with its accessible role, name, description, text
// and state, in the focus order, the browser's focus on the control that has Qt's, and what the
// browser types into one reaching that control. On from the start, for every window that shows.
void StartPageMirror();

// Tells screen readers `text` through the page's live region.
void AnnounceInPage(const QString& text);
