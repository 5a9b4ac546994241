// The SDL window, events and presenter arrive with their own change.
