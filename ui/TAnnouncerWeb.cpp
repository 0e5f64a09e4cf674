// How a text reaches assistive technology in the page: through the page's live region, which the
// browser tells screen readers of; Qt for WebAssembly passes no announcement on.
#include "TAnnouncer.h"

#include "PageMirrorWeb.h"

void TAnnouncer::Announce(const QString& text)
{
    if (!text.isEmpty())
        AnnounceInPage(text);
}
