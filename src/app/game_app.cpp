// The application object arrives with its own change; this file keeps the core library non-empty until then.
