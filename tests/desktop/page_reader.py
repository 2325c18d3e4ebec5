# What the page's readers share: telling a test that waits to act that the reader has had its
# first look at the page. WebKit's web process can crash when an assistive technology first
# asks for the page's objects (the cache's GetItems) while the page rebuilds them, a query
# filtering the entries or a chosen entry moving into the recent row: the test acts after it.
import os


def first_look_done():
    ready = os.environ.pop("PAGE_READER_READY", None)
    if ready:
        with open(ready, "w") as file:
            file.write("ready\n")
